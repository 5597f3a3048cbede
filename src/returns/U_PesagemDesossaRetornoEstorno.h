#pragma once
// The return reversal dialog of the return weighing (Ctrl+F2): the newest
// return of the order, or the one whose box label is read or typed, is
// deleted with the lot it made, unless that lot moved on since.

#include "C_PesagemDesossaRetornoEstorno.h"

#include <memory>

class DataPacket;
class Query;
class SerialPort;
class TF_PesagemDesossaRetorno;

class TF_PesagemDesossaRetornoEstorno : public TCF_PesagemDesossaRetornoEstorno {
    Q_OBJECT
public:
    /// retorno: the return weighing that opened the dialog (its order, reader and grid).
    explicit TF_PesagemDesossaRetornoEstorno(TF_PesagemDesossaRetorno &retorno, QWidget *parent = nullptr);
    ~TF_PesagemDesossaRetornoEstorno() override;

    QString CodBarra;
    SerialPort *ComPortLeitor = nullptr;
    DataPacket *ComDataPacketLeitor = nullptr;
    std::unique_ptr<Query> Q_DadosEtiqueta;

    void FormShow();
    void FormClose();
    void rdbEntradaLeitorClick();
    void rdbEntradaManualClick();
    void rdbUltimaPesagemClick();
    void rdbEtiquetaClick();
    void edtEtiquetaExit();
    /// OK: the return found is reversed, or the operator is told why not.
    void SpeedButton2Click();
    void ComDataPacketLeitorPacket(const QString &pacote);

    void B_OKClick() override { SpeedButton2Click(); }

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    /// The return of that box number among the order's, or the newest; its box number, empty when none.
    QString localizarRetorno(const QString &numeroCaixa = {});
    void mostrarDetalhes();

    TF_PesagemDesossaRetorno &retorno_;
    bool lendo_ = false;
};
