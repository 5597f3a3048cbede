// The return weighing opened over the station. The return screen opens the
// station's scale and reader itself, so the station lets them go first and
// takes them back after, whatever way the screen ended.

#include "U_PesagemDesossaDetalhe.h"

#include "devices/EsperaLeitura.h"
#include "devices/NumEdit.h"
#include "devices/SerialPort.h"
#include "dialogs/ModalHost.h"
#include "dialogs/U_PesagemQuarteioImpressora.h"
#include "labels/Impressora.h"
#include "returns/U_PesagemDesossaRetorno.h"

#include <QPushButton>
#include <QTimer>

void TF_PesagemDesossaDetalhe::btnRetornarMateriaPrimaClick()
{
    if (!btnRetornarMateriaPrima->isEnabled())
        return;
    const bool pesando = Pesando;
    const bool leitorAberto = ComPortLeitor->Connected();
    Pesando = false;
    vigiaBalanca_->stop();
    if (esperaLeitura_)
        esperaLeitura_->limpar();
    ComDataPacketBalanca->setComPort(nullptr);
    if (balancaSerial)
        balancaSerial->Close();
    if (ssClientBalanca)
        ssClientBalanca->Close();
    if (leitorAberto)
        ComPortLeitor->Close();
    const auto reabre = [this, pesando, leitorAberto] {
        conectarBalanca();
        if (leitorAberto)
            abrirPortaLeitor();
        Pesando = pesando;
    };
    try {
        ContextoRetorno ctx;
        ctx.parametroPeriferico = parametroPeriferico;
        ctx.taraCarretilha = NumEdit1->Value();
        ctx.portaImpressora = Impressora::portaDaEstacao(
            F_PesagemQuarteioImpressora ? F_PesagemQuarteioImpressora->porta() : QString(), parametroPeriferico.portaImpressora1);
        TF_PesagemDesossaRetorno tela(lista(), ctx, this);
        showModal(&tela);
    } catch (...) {
        reabre();
        throw;
    }
    reabre();
}
