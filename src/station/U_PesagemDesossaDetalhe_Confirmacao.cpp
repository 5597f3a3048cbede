// Box confirmation and reversal of the last weighing. Not built yet: both
// refuse plainly so a ready box is never taken for recorded.

#include "AvisosEstacao.h"
#include "U_PesagemDesossaDetalhe.h"

void TF_PesagemDesossaDetalhe::B_ConfirmaClick(QObject *)
{
    v_erro = true;
    PermiteGravar = false;
    ErroEstacao(this, tr("Confirmação da caixa ainda não disponível nesta estação. Nada foi gravado."));
}

void TF_PesagemDesossaDetalhe::SpeedButton11Click()
{
    ErroEstacao(this, tr("Estorno da última pesagem ainda não disponível nesta estação. Nada foi estornado."));
}
