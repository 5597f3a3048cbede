#pragma once
// Unit NumEdit: single-line edit for one real number with fixed decimals and
// a range; shows the formatted value while it does not have the focus.

#include <QLineEdit>

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget *parent = nullptr);

    /// The number in the text: its digits and first decimal separator, negative
    /// when the text starts with "-".
    double Value() const;
    /// Shows v in fixed notation with Decimals() decimals (no group separators).
    void setValue(double v);

    int Decimals() const { return FDecimals; }
    void setDecimals(int d);
    double MinValue() const { return FMinValue; }
    void setMinValue(double v) { FMinValue = v; }
    double MaxValue() const { return FMaxValue; }
    void setMaxValue(double v) { FMaxValue = v; }
    bool ShowSeparator() const { return FShowSeparator; }
    void setShowSeparator(bool v) { FShowSeparator = v; update(); }
    Qt::Alignment Alignment() const { return alignment(); }
    void setAlignment(Qt::Alignment a) { QLineEdit::setAlignment(a); update(); }

    /// The text painted while the control does not have the focus.
    QString textoExibido() const;
    /// The workstation's decimal separator, as this control types it.
    static QChar separadorDecimal();

signals:
    /// The focus tried to leave with a value outside MinValue..MaxValue; the
    /// exit was refused. Without a receiver the control beeps instead.
    void OnOutOfRange();
    /// The focus left with an accepted value.
    void OnExit();

protected:
    /// Refusal signal for a dropped key; tests override it to count refusals.
    virtual void beep();

    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QString formatar(double v, bool comSeparadorMilhar) const;
    /// Whether a pasted text keeps the sign first and the whole digits of a weight.
    bool textoAceitavel(const QString &texto) const;
    bool foraDaFaixa() const;
    /// Whether leaving now must be refused (out of range, window showing).
    bool deveRecusarSaida() const;
    /// Says the refusal (OnOutOfRange or a beep) and selects everything.
    void recusarSaida();

    int FDecimals = 2;
    double FMinValue = 0;
    double FMaxValue = 0;
    bool FShowSeparator = true;
    bool selecionarNoClique_ = false;
};
