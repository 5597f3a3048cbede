// Reversals at the station: the last weighing (F10) and, for a box on a hook
// rack, every box of the rack; a chosen label (Alt+F10) through its dialog. The database work is estornarEtiquetas of the
// returns; the station gathers the requests and refreshes itself after.

#include "AvisosEstacao.h"
#include "RegrasConfirmacao.h"
#include "U_PesagemDesossaDetalhe.h"

#include "devices/NumEdit.h"
#include "devices/SerialPort.h"
#include "dialogs/ModalHost.h"
#include "dialogs/U_Mensagem.h"
#include "orders/U_PesagemDesossa.h"
#include "returns/U_PesagemDesossaDetalheEstorno.h"

#include <QLabel>
#include <QLineEdit>

bool TF_PesagemDesossaDetalhe::estornarEtiquetas(const std::vector<Estorno::TEtiqueta> &etiquetas)
{
    const Estorno::ResultadoEstorno r = Estorno::estornarEtiquetas(db(), etiquetas, versaoControleEstoque);
    if (!r.recusa.isEmpty()) {
        TocarSom(1);
        MostraMensagem(r.recusa, 27);
        return false;
    }
    if (!r.estornado)
        return false;
    // The picture may be of a box just undone: the next label brings it back.
    imgUltimaEtiqueta->hide();
    // The product of an automatic quarter is entered again, as for a new box of it.
    if (r.quarteioAutomatico && !etiquetas.empty() && !etiquetas.back().codigoProduto.isEmpty()) {
        Edit3->setText(etiquetas.back().codigoProduto);
        Edit3Exit();
    }
    AtualizaGrids();
    return true;
}

bool TF_PesagemDesossaDetalhe::estornarEtiquetas(const Estorno::TEtiqueta &etiqueta)
{
    return estornarEtiquetas(std::vector<Estorno::TEtiqueta>{etiqueta});
}

void TF_PesagemDesossaDetalhe::SpeedButton11Click()
{
    setLeitura(false);
    if (!PerguntaEstacao(this, tr("Deseja estornar a ultima pesagem?")))
        return;
    const double ordem = campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble();
    const auto ultima = Estorno::ultimaPesagem(db(), ordem, lista().UsandoLocalProducao ? lista().LocalProducao : 0);
    if (!ultima)
        return;
    std::vector<Estorno::TEtiqueta> pedidos;
    if (ultima->idGancheira != 0) {
        if (!PerguntaEstacao(this, tr("Esta etiqueta está na gancheira ") + TextoNumero(ultima->idGancheira)
                                       + tr(". Serão estornadas todas as etiquetas desta gancheira.") + QStringLiteral("\r")
                                       + tr("Deseja continuar?")))
            return;
        pedidos = Estorno::etiquetasDaGancheira(db(), ultima->idGancheira, ordem, Estorno::TTipoEstorno::ULTIMA_PESAGEM);
    } else if (auto e = Estorno::etiquetaDaPesagem(db(), ultima->idPesagemDesossa, Estorno::TTipoEstorno::ULTIMA_PESAGEM)) {
        pedidos.push_back(*e);
    }
    estornarEtiquetas(pedidos);
    AtualizaNumeroCarcaca();
    Edit1->setText(TextoNumero(numero_carcaca));
}

void TF_PesagemDesossaDetalhe::btnEstornarEtiquetasClick()
{
    // The dialog reads labels itself: the station's reader stays closed meanwhile.
    if (ComPortLeitor->Connected())
        ComPortLeitor->Close();
    UltimaTag = QStringLiteral("0");
    Estorno::LimparEtiqueta(Etiqueta);
    const auto reabre = [this] {
        Estorno::LimparEtiqueta(Etiqueta);
        if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
            abrirPortaLeitor();
    };
    try {
        ContextoEstornoEtiqueta ctx;
        ctx.idOrdemProducao = campoOrdem(QStringLiteral("ID_ORDEM_PRODUCAO")).toDouble();
        ctx.codigoEmpresa = qint64(codigoEmpresa());
        ctx.nomeEstacao = nomeTerminal;
        ctx.usuario = Usuario_conectado;
        TF_PesagemDesossaDetalheEstorno dialogo(
            db(), Etiqueta, ctx, [this](const std::vector<Estorno::TEtiqueta> &v) { return estornarEtiquetas(v); }, this);
        showModal(&dialogo);
        if (Etiqueta.ConfimadoEstorno)
            estornarEtiquetas(Etiqueta);
    } catch (...) {
        reabre();
        throw;
    }
    reabre();
    AtualizaNumeroCarcaca();
    Edit1->setText(TextoNumero(numero_carcaca));
}
