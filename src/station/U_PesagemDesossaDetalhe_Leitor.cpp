// Label reader entry. Not built yet: a read is refused plainly and changes
// nothing on the screen.

#include "AvisosEstacao.h"
#include "U_PesagemDesossaDetalhe.h"

#include <QCheckBox>
#include <QLineEdit>

#include "devices/SerialPort.h"

void TF_PesagemDesossaDetalhe::DataPacketLeitorPacket(const QString &Str)
{
    CodBarra = Str.trimmed();
    v_erro = true;
    ErroEstacao(this, tr("Leitura de etiquetas ainda não disponível nesta estação. Etiqueta: %1").arg(CodBarra));
    CodBarra.clear();
}

void TF_PesagemDesossaDetalhe::Edit6Exit()
{
    const QString texto = Edit6->text();
    if (!texto.trimmed().isEmpty())
        DataPacketLeitorPacket(texto);
}

void TF_PesagemDesossaDetalhe::CheckBox2Click()
{
    if (CheckBox2->isChecked()) {
        Edit6->setEnabled(true);
        Edit6->setFocus();
    } else if (Edit6->isEnabled()) {
        Edit6->clear();
        Edit6->setEnabled(false);
    }
}

void TF_PesagemDesossaDetalhe::ComPortLeitorAfterOpen()
{
    if (ComPortLeitor)
        ComPortLeitor->ClearBuffer(true, true);
}

void TF_PesagemDesossaDetalhe::LerCodigoBarraAcumulado(const QString &StringLida)
{
    DataPacketLeitorPacket(StringLida);
}

void TF_PesagemDesossaDetalhe::btnOpClick()
{
    ErroEstacao(this, tr("Busca de lotes agrupados ainda não disponível nesta estação."));
}

void TF_PesagemDesossaDetalhe::processarEtiqueta() {}
