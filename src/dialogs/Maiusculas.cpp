#include "Maiusculas.h"

#include <QLineEdit>
#include <QValidator>

namespace {
// The line edit takes the text a validator hands back, so the edit never
// holds a lower-case character, whatever the keyboard or the scanner sends.
class ValidadorMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};
} // namespace

void ForcarMaiusculas(QLineEdit *edit)
{
    edit->setValidator(new ValidadorMaiusculas(edit));
}
