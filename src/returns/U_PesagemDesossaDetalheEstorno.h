#pragma once
// The label reversal dialog of the station (Alt+F10): the operator reads or
// types a box label, a traceability label or a hook-rack label weighed in the
// current order; the dialog shows what it found and fills the station's
// reversal request. A hook rack is reversed here, every box of it at once,
// through the station's own reversal.

#include "C_PesagemDesossaDetalheEstorno.h"
#include "EstornoEtiqueta.h"
#include "devices/Rotinas.h"

#include <functional>
#include <vector>

class DataPacket;
class Database;
class SerialPort;

/// What the dialog takes from the station.
struct ContextoEstornoEtiqueta {
    double idOrdemProducao = 0;
    qint64 codigoEmpresa = 0;
    QString nomeEstacao;
    QString usuario; ///< shown as the one who reverses
};

class TF_PesagemDesossaDetalheEstorno : public TCF_PesagemDesossaDetalheEstorno {
    Q_OBJECT
public:
    using Estornar = std::function<bool(const std::vector<Estorno::TEtiqueta> &)>;
    /// etiqueta: the station's request, filled here; estornar: the station's reversal.
    TF_PesagemDesossaDetalheEstorno(Database &db, Estorno::TEtiqueta &etiqueta, ContextoEstornoEtiqueta contexto,
                                    Estornar estornar, QWidget *parent = nullptr);
    ~TF_PesagemDesossaDetalheEstorno() override;

    TParametrizacaoPeriferico parametroPeriferico;
    QString DadosEntrada;
    QString etiqueta_gancheira; ///< the hook rack read, empty otherwise
    SerialPort *ComPort3 = nullptr;
    DataPacket *ComDataPacket1 = nullptr;

    void FormShow();
    void FormClose();
    /// A code from the reader, or typed and left in manual mode.
    void ComDataPacket1Packet(const QString &pacote);
    void edtEtiquetaExit();
    void chkLeitorClick();
    void chkManualClick();
    /// OK: the request confirmed, or every box of the hook rack reversed.
    void SpeedButton2Click();
    /// Cancel: nothing is reversed.
    void SpeedButton1Click();
    /// The reader port opened again with the station's settings.
    void SpeedButton3Click();

    void B_OKClick() override { SpeedButton2Click(); }
    void B_CancelaClick() override { SpeedButton1Click(); }

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    void processarCodigoEstorno();
    void limparDetalhes();
    void pausarLeitorSerial();
    void retomarLeitorSerial();
    void naoEncontrada();
    void fecharLeitor();
    void lampada();
    /// The request of a box or traceability label weighed in the order; empty when none.
    std::optional<Estorno::TEtiqueta> localizar(const QString &tipo, const QString &chave, bool mostrar);

    Database &db_;
    Estorno::TEtiqueta &etiqueta_;
    ContextoEstornoEtiqueta contexto_;
    Estornar estornar_;
    bool processando_ = false;
};
