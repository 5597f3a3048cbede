#pragma once
// Return weighing: raw material that goes back to stock from an order. The
// operator reads the label of a box as it entered the order, weighs what goes
// back and confirms; a new lot with its own box number is made for it, the
// return recorded against the order and the new box's label printed. The
// screen opens the station's scale and reader itself (the station has closed
// them) and closes them when it goes.

#include "C_PesagemDesossaRetorno.h"
#include "RetornoPesagem.h"
#include "devices/Rotinas.h"
#include "devices/U_RotinaBalanca.h"
#include "labels/U_GeraEtiquetaProducao.h"

#include <QPointer>
#include <memory>
#include <optional>

class DataPacket;
class DataSetModel;
class EsperaLeitura;
class Query;
class SerialPort;
class TcpPort;
class TF_PesagemDesossa;

/// What the return screen takes from the open station.
struct ContextoRetorno {
    TParametrizacaoPeriferico parametroPeriferico; ///< the station's device record
    double taraCarretilha = 0;                      ///< the station's trolley tare
    QString portaImpressora;                        ///< the station's printer-port choice
};

class TF_PesagemDesossaRetorno : public TCF_PesagemDesossaRetorno {
    Q_OBJECT
public:
    /// lista: the order list (current order, line and company); it outlives the screen.
    TF_PesagemDesossaRetorno(TF_PesagemDesossa &lista, ContextoRetorno contexto, QWidget *parent = nullptr);
    ~TF_PesagemDesossaRetorno() override;

    TParametrizacaoPeriferico parametroPeriferico;
    TBalanca objBalanca;
    TEtiqueta etq;
    QPointer<TGeraEtiquetaTesteira> v_gera_etiqueta;
    QString nomeTerminal;
    QString CodBarra;
    int qtd_dig = 0;
    double valor_tara = 0;
    bool Nova_Pesagem = false;
    bool Pesando = false;
    bool erro = false;
    bool erro_codigo_barras = false;
    /// The reversal dialog is open: nothing is recorded.
    bool Estorno = false;
    double PesoMinimoNovaPesagem = 0;
    double pesoLiquidoLido = 0;
    bool leituraRecusada = false;
    /// The lot of the label read; empty until one is accepted.
    std::optional<LoteLidoRetorno> loteLido;

    SerialPort *ComPortBalanca = nullptr;
    DataPacket *ComDataPacketBalanca = nullptr;
    TcpPort *ssClientBalanca = nullptr;
    SerialPort *ComPortLeitor = nullptr;
    DataPacket *ComDataPacketLeitor = nullptr;
    std::unique_ptr<Query> Q_PesagemRetorno;

    TF_PesagemDesossa &lista() const { return lista_; }
    double idOrdemProducao() const;
    double codigoEmpresa() const;
    /// The weighing is open (F1 said "F1-E&ncerrar Pesagem").
    bool pesagemAberta() const { return pesagemAberta_; }

    void FormShow();
    void FormClose();
    void btnAbrirPesagemClick();
    /// F5, the automatic weighing or (sender the scale's packet reader) a
    /// requested reading's answer.
    void btnConfirmaClick(QObject *sender = nullptr);
    void btnEstornoClick();
    void btnSegundaViaGarraoClick();
    void btnProdutoClick();
    void edtProdutoExit();
    void btnEtiquetaClick();
    void edtManualIDExit();
    void chkManualClick();
    void edtTaraExit();
    void edtPecasExit();
    void ComDataPacketBalancaPacket(const QString &pacote);
    void ComDataPacketLeitorPacket(const QString &pacote);
    void LeituraGenerica(const QString &texto);
    /// A scale on a fixed routine (TOLEDO, LIDER, DIGITRON), read as the station reads it.
    void LeituraFixa(const QString &texto);
    void Atualiza_Grids();
    void SomOK();
    /// The product prints its production label.
    bool ImprimirEtiqueta(const QString &codigoProduto);
    void limparLeitura();
    void abrirPortaLeitor();
    void fecharLeitor();
    /// The current row of the returns grid, by field; null without one.
    QVariant campoRetorno(const QString &campo) const;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    void ajustarSeparadorDecimal();
    void configurarObjBalanca();
    void conectarBalanca();
    void fecharBalanca();
    void aplicarCodigoLido();
    void pausarLeitorSerial();
    void retomarLeitorSerial();
    bool permiteSegundaVia(const QString &usuario);
    void lerEtiquetaRetorno(const QString &texto);
    void mostraPesagemFechada();
    void regraConfirma();
    /// One reading, whichever routine parsed it: shown, and F5 armed by the return's rule.
    void tratarLeitura(double bruto, bool estavel);
    void lampada(bool acesa);
    /// The label request of a return's box, from the lot's own values.
    void preencherEtiqueta(const QString &numeroCaixa, double idLoteEntrada, double idLayout, double idIdioma,
                           const QString &codigoProduto);

    TF_PesagemDesossa &lista_;
    ContextoRetorno contexto_;
    std::unique_ptr<DataSetModel> modelo_;
    EsperaLeitura *esperaLeitura_ = nullptr;
    bool pesagemAberta_ = false;
    bool mostrado_ = false;
    bool lendo_ = false;
    bool confirmando_ = false;
};
