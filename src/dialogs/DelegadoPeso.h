#pragma once
// Weights in a grid as the weight panels and labels show them ("19.500"), not
// as the shortest number ("19.5").

#include <QStyledItemDelegate>

class DelegadoPeso : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &valor, const QLocale &locale) const override;
};
