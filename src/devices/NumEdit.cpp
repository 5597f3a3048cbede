#include "NumEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMetaMethod>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

TNumEdit::TNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValue(0);
}

namespace {
// A weight is recorded as numeric(15,3): more whole digits than this are no
// weight, and past about 308 of them a double is infinite.
constexpr int kDigitosInteiros = 12;

int digitosInteiros(const QString &texto, QChar sep)
{
    int n = 0;
    for (QChar c : texto) {
        if (c == sep)
            break;
        if (c >= u'0' && c <= u'9')
            ++n;
    }
    return n;
}
} // namespace

QChar TNumEdit::separadorDecimal()
{
    const QString d = QLocale().decimalPoint();
    return d.isEmpty() ? QChar(u'.') : d.at(0);
}

double TNumEdit::Value() const
{
    const QString t = text();
    const QChar sep = separadorDecimal();
    // Only digits and the first separator count, so group separators and
    // stray characters never make the read fail.
    QString numero = QStringLiteral("0");
    bool temSeparador = false;
    int inteiros = 0;
    for (QChar c : t) {
        if (c >= u'0' && c <= u'9') {
            // A text set from outside with too many whole digits reads as
            // the largest weight, never as infinity.
            if (!temSeparador && ++inteiros > kDigitosInteiros) {
                numero = QString(kDigitosInteiros, u'9');
                break;
            }
            numero += c;
        } else if (c == sep && !temSeparador) {
            numero += u'.';
            temSeparador = true;
        }
    }
    const double v = QLocale::c().toDouble(numero);
    return t.startsWith(u'-') ? -v : v;
}

QString TNumEdit::formatar(double v, bool comSeparadorMilhar) const
{
    QLocale loc;
    loc.setNumberOptions(comSeparadorMilhar ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return loc.toString(v, 'f', FDecimals);
}

void TNumEdit::setValue(double v)
{
    setText(formatar(v, false));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int d)
{
    const double v = Value();
    FDecimals = d < 0 ? 0 : d;
    setValue(v);
}

QString TNumEdit::textoExibido() const
{
    return hasFocus() ? text() : formatar(Value(), FShowSeparator);
}

void TNumEdit::beep()
{
    QApplication::beep();
}

bool TNumEdit::foraDaFaixa() const
{
    if (FMinValue == 0 && FMaxValue == 0)
        return false;
    const double v = Value();
    return v < FMinValue || v > FMaxValue;
}

namespace {
// The edit taking the focus back after a refused exit: the control it takes
// the focus from lets go without refusing in turn, so two edits out of range
// never pass the focus back and forth.
TNumEdit *g_recuperando = nullptr;
} // namespace

void TNumEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    setText(formatar(Value(), false));
    selectAll();
    selecionarNoClique_ = e->reason() == Qt::MouseFocusReason;
    // Clicks elsewhere that were refused the focus must not act.
    qApp->installEventFilter(this);
}

void TNumEdit::mousePressEvent(QMouseEvent *e)
{
    QLineEdit::mousePressEvent(e);
    // The click that brought the focus selects everything, like entering by Tab.
    if (selecionarNoClique_) {
        selecionarNoClique_ = false;
        selectAll();
    }
}

bool TNumEdit::deveRecusarSaida() const
{
    // A closing window takes the focus away for good: nothing to refuse.
    return hasFocus() && foraDaFaixa() && isVisible() && window()->isVisible() && !g_recuperando;
}

void TNumEdit::recusarSaida()
{
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::OnOutOfRange)))
        emit OnOutOfRange();
    else
        beep();
    selectAll();
}

bool TNumEdit::focusNextPrevChild(bool next)
{
    // Tab and Backtab: refused before the focus moves.
    if (deveRecusarSaida()) {
        recusarSaida();
        return true;
    }
    return QLineEdit::focusNextPrevChild(next);
}

bool TNumEdit::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick)
        return QLineEdit::eventFilter(o, e);
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || w == this || isAncestorOf(w) || w->window() != window() || !deveRecusarSaida())
        return QLineEdit::eventFilter(o, e);
    // The widget the click would give the focus to, as Qt finds it.
    QWidget *alvo = w;
    while (alvo && !(alvo->isEnabled() && (alvo->focusPolicy() & Qt::ClickFocus)))
        alvo = alvo->isWindow() ? nullptr : alvo->parentWidget();
    if (!alvo || alvo == this)
        return QLineEdit::eventFilter(o, e);
    // The click already tried to take the focus and was refused (Qt moves the
    // focus before the press is delivered); the press itself must not act
    // either, so a button clicked out of range does not run.
    e->accept();
    return true;
}

void TNumEdit::focusOutEvent(QFocusEvent *e)
{
    // A popup (menu, completer) taking the focus is not leaving the control.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    if (foraDaFaixa() && isVisible() && window()->isVisible() && !g_recuperando) {
        // Moved by the program (not by Tab or a click): take it back at once,
        // before the other control is told it has the focus.
        QLineEdit::focusOutEvent(e);
        recusarSaida();
        g_recuperando = this;
        setFocus(Qt::OtherFocusReason);
        g_recuperando = nullptr;
        selectAll();
        return;
    }
    qApp->removeEventFilter(this);
    QLineEdit::focusOutEvent(e);
    update();
    // Let go for another edit's refused exit: this one never really had it.
    if (g_recuperando && g_recuperando != this)
        return;
    emit OnExit();
}

void TNumEdit::keyPressEvent(QKeyEvent *e)
{
    const QString t = e->text();
    const bool controle = e->modifiers() & Qt::ControlModifier;
    // Navigation, Delete, Enter, Tab and Escape are not typing: the base
    // control and the screen deal with them.
    if (t.isEmpty() || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Tab
        || e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Escape || e->key() == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (controle) {
        if (e->key() == Qt::Key_C || e->key() == Qt::Key_V || e->key() == Qt::Key_X) {
            const QString antes = text();
            const int cursorAntes = cursorPosition();
            QLineEdit::keyPressEvent(e);
            // A pasted text is kept only when it is a weight this control could have typed.
            if (!textoAceitavel(text())) {
                setText(antes);
                setCursorPosition(cursorAntes);
                beep();
            }
        } else {
            beep();
        }
        return;
    }

    const QChar sep = separadorDecimal();
    QChar c = t.at(0);
    const bool backspace = e->key() == Qt::Key_Backspace;
    if (c == u',' || c == u'.')
        c = sep;
    const bool digito = c >= u'0' && c <= u'9';
    if (!digito && !backspace && c != u'-' && c != sep) {
        beep();
        return;
    }

    QString texto = text();
    int cursor = cursorPosition();
    const bool nadaSelecionado = !hasSelectedText();
    const bool tudoSelecionado = hasSelectedText() && selectedText() == texto;

    if (cursor == 0 && nadaSelecionado && c != u'-' && texto.startsWith(u'-')) {
        beep();
        return;
    }
    if (c == sep && FDecimals == 0) {
        beep();
        return;
    }

    if (c == u'-' && !tudoSelecionado) {
        if (texto.startsWith(u'-')) {
            texto.remove(0, 1);
            setText(texto);
            setCursorPosition(qMax(0, cursor - 1));
        } else if (Value() != 0) {
            setText(u'-' + texto);
            setCursorPosition(cursor + 1);
        }
        return;
    }

    if (c == sep && !tudoSelecionado && hasSelectedText()) {
        // The separator replaces the selection; a minus sign inside it stays
        // first (",-1" would read as 0.1).
        const int ini = selectionStart();
        const bool sinal = ini == 0 && texto.startsWith(u'-');
        texto.remove(ini, selectedText().size());
        int novoCursor = ini;
        if (sinal && !texto.startsWith(u'-')) {
            texto.prepend(u'-');
            novoCursor = 1;
        }
        setText(texto);
        setCursorPosition(novoCursor);
        cursor = novoCursor;
    }
    if (c == sep) {
        const qsizetype posSep = texto.indexOf(sep);
        if (posSep >= 0 && !tudoSelecionado) {
            deselect();
            setCursorPosition(int(posSep) + 1);
            return;
        }
        // Typed over everything it replaces everything: cutting at the caret
        // first would leave a sign behind it (",-").
        if (posSep < 0 && !tudoSelecionado && texto.size() - cursor > FDecimals) {
            setText(texto.left(cursor + FDecimals));
            setCursorPosition(cursor);
        }
        insert(QString(sep));
        return;
    }

    const qsizetype posSep = texto.indexOf(sep);
    if (digito && posSep >= 0 && cursor > posSep && nadaSelecionado
        && texto.size() - posSep - 1 >= FDecimals) {
        if (cursor < texto.size()) {
            // The new digit pushes the last one out.
            setText(texto.left(texto.size() - 1));
            setCursorPosition(cursor);
        } else {
            beep();
            return;
        }
    }
    if (backspace) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (digito) {
        QString depois = text();
        const int ini = hasSelectedText() ? selectionStart() : cursorPosition();
        depois.replace(ini, selectedText().size(), c);
        if (digitosInteiros(depois, sep) > kDigitosInteiros) {
            beep();
            return;
        }
    }
    insert(QString(c));
}

bool TNumEdit::textoAceitavel(const QString &texto) const
{
    // The sign comes first or not at all, and whole digits stay within a weight.
    return texto.lastIndexOf(u'-') <= 0 && digitosInteiros(texto, separadorDecimal()) <= kDigitosInteiros;
}

void TNumEdit::paintEvent(QPaintEvent *e)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    r = r.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(r, int(alignment()), textoExibido());
}
