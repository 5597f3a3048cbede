#pragma once
// The station's label printer port. Kept in settings files of the station's
// persistent folder: "PORT.INI" (section = form name, key "PORT") on every
// close, and "PORTIMPRESSORA.INI" (key "PORTIMPRESSORA"), which a station
// may read at its show. The settings file "PORT.INI" is an INI file; the raw
// one-line port file of the label port dialog is kept apart by that dialog.

#include "C_PesagemQuarteioImpressora.h"

class TF_PesagemQuarteioImpressora : public TCF_PesagemQuarteioImpressora {
    Q_OBJECT
public:
    /// pasta: the station's persistent folder (ends with a separator).
    explicit TF_PesagemQuarteioImpressora(const QString &pasta, QWidget *parent = nullptr);

    /// The port as labels use it: the trimmed text of ComboBox1.
    QString porta() const;
    void setPorta(const QString &porta);
    /// Reads key "PORTIMPRESSORA" of section secao from "PORTIMPRESSORA.INI",
    /// the current port as default.
    void carregaPortaEstacao(const QString &secao);
    /// Writes the port to key "PORT" of the form's section of "PORT.INI".
    void FormClose();

    QString arquivoPort() const;
    QString arquivoPortImpressora() const;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QString pasta_;
};
