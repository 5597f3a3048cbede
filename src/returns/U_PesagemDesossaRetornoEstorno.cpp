/*
 * Finds one return of an order and hands its id to the reversal. The state shared by the methods
 * is the current row of Q_DadosEtiqueta: localizarRetorno places it, mostrarDetalhes shows it and
 * SpeedButton2Click reverses it. Label codes, typed or sent by the serial reader, go through
 * edtEtiquetaExit to that search, while the last-weighing choice searches with no number.
 * SpeedButton2 is enabled while a search has found a row and disabled when it finds none.
 */
#include "U_PesagemDesossaRetornoEstorno.h"

#include "EstornoSql.h"
#include "RetornoPesagem.h"
#include "U_PesagemDesossaRetorno.h"

#include "database/Query.h"
#include "database/U_Datamodule_Library.h"
#include "devices/Rotinas.h"
#include "devices/SerialPort.h"
#include "dialogs/AppException.h"
#include "dialogs/U_Mensagem.h"
#include "labels/U_ImpressaoEtiquetasMensagem.h"
#include "traceability/ValidacaoEtiqueta.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TF_PesagemDesossaRetornoEstorno::TF_PesagemDesossaRetornoEstorno(TF_PesagemDesossaRetorno &retorno, QWidget *parent)
    : TCF_PesagemDesossaRetornoEstorno(parent), retorno_(retorno)
{
    ComPortLeitor = new SerialPort(this);
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    ComDataPacketLeitor = new DataPacket(this);
    ComDataPacketLeitor->setObjectName(QStringLiteral("ComDataPacketLeitor"));
    // Whatever the port held before it opened is dropped, so an old reading is not taken as a
    // label for this dialog.
    connect(ComPortLeitor, &SerialPort::AfterOpen, this, [this] { ComPortLeitor->ClearBuffer(true, true); });
    connectGuarded(ComDataPacketLeitor, &DataPacket::OnPacket, this,
                   &TF_PesagemDesossaRetornoEstorno::ComDataPacketLeitorPacket);
    connectGuarded(rdbEntradaLeitor, &QRadioButton::clicked, this, &TF_PesagemDesossaRetornoEstorno::rdbEntradaLeitorClick);
    connectGuarded(rdbEntradaManual, &QRadioButton::clicked, this, &TF_PesagemDesossaRetornoEstorno::rdbEntradaManualClick);
    connectGuarded(rdbUltimaPesagem, &QRadioButton::clicked, this, &TF_PesagemDesossaRetornoEstorno::rdbUltimaPesagemClick);
    connectGuarded(rdbEtiqueta, &QRadioButton::clicked, this, &TF_PesagemDesossaRetornoEstorno::rdbEtiquetaClick);
    connectGuarded(btnPesquisar, &QPushButton::clicked, this, &TF_PesagemDesossaRetornoEstorno::edtEtiquetaExit);
    // Qt emits editingFinished on Enter as well as on leaving the field; the focus test lets only
    // the leaving start a search here.
    connectGuarded(edtEtiqueta, &QLineEdit::editingFinished, this, [this] {
        if (!edtEtiqueta->hasFocus())
            edtEtiquetaExit();
    });
    // The SQL is set once; localizarRetorno gives it the order and reopens it for each search.
    Q_DadosEtiqueta = std::make_unique<Query>(*DataModule_Library->Database1);
    Q_DadosEtiqueta->SQL << EstornoSql::RetornosDaOrdem();
}

TF_PesagemDesossaRetornoEstorno::~TF_PesagemDesossaRetornoEstorno()
{
    // The packet reader is detached before the port closes, so no packet reaches the dialog while
    // it is being destroyed. This also covers a dialog destroyed without passing through done().
    ComDataPacketLeitor->setComPort(nullptr);
    if (ComPortLeitor->Connected())
        ComPortLeitor->Close();
}

void TF_PesagemDesossaRetornoEstorno::showEvent(QShowEvent *event)
{
    TCF_PesagemDesossaRetornoEstorno::showEvent(event);
    runGuarded(this, [this] { FormShow(); });
}

void TF_PesagemDesossaRetornoEstorno::FormShow()
{
    const TParametrizacaoPeriferico &r = retorno_.parametroPeriferico;
    // With reader type "L" only typing is offered; other types start in reader mode. setChecked
    // does not emit clicked, so the handler is called by hand, and it already searches for the
    // last return.
    if (r.TipoLeitor != QLatin1String("L")) {
        rdbEntradaLeitor->setEnabled(true);
        rdbEntradaLeitor->setChecked(true);
        rdbEntradaLeitor->setFocus();
        rdbEntradaLeitorClick();
    } else {
        rdbEntradaLeitor->setEnabled(false);
        rdbEntradaManual->setChecked(true);
        rdbEntradaManual->setFocus();
        rdbEntradaManualClick();
    }
    if (r.TipoLeitor == QLatin1String("S") && !r.PortaComunicacaoLeitor.isEmpty()) {
        // A reader that cannot open leaves typing, which the operator still has.
        QString erro;
        configurarPortaLeitor(ComPortLeitor, ComDataPacketLeitor, r, &erro);
    }
    CodBarra.clear();
}

void TF_PesagemDesossaRetornoEstorno::rdbEntradaLeitorClick()
{
    edtEtiqueta->clear();
    edtEtiqueta->setReadOnly(true);
    // Disabled only until the search at the end of this method, which enables it again when the
    // order has a return.
    SpeedButton2->setEnabled(false);
    rdbUltimaPesagem->setEnabled(false);
    rdbEtiqueta->setEnabled(false);
    rdbUltimaPesagem->setChecked(true);
    rdbUltimaPesagemClick();
}

void TF_PesagemDesossaRetornoEstorno::rdbEntradaManualClick()
{
    edtEtiqueta->setReadOnly(false);
    SpeedButton2->setEnabled(false);
    rdbUltimaPesagem->setEnabled(true);
    rdbEtiqueta->setEnabled(true);
    rdbUltimaPesagem->setChecked(true);
    rdbUltimaPesagemClick();
}

void TF_PesagemDesossaRetornoEstorno::rdbUltimaPesagemClick()
{
    edtEtiqueta->setReadOnly(true);
    edtEtiqueta->setStyleSheet(QStringLiteral("background: #d4d0c8;"));
    btnPesquisar->setEnabled(false);
    edtEtiqueta->setText(localizarRetorno());
}

void TF_PesagemDesossaRetornoEstorno::rdbEtiquetaClick()
{
    edtEtiqueta->clear();
    Q_DadosEtiqueta->Close();
    mostrarDetalhes();
    SpeedButton2->setEnabled(false);
    const bool manual = rdbEntradaManual->isChecked();
    edtEtiqueta->setReadOnly(!manual);
    edtEtiqueta->setStyleSheet(manual ? QStringLiteral("background: white;") : QStringLiteral("background: #d4d0c8;"));
    btnPesquisar->setEnabled(manual);
    edtEtiqueta->setFocus();
}

// Reopens the query on each call, so rows changed since the last search are seen. Without a number
// the cursor stays on the first row. With one, it stops on the first row whose text is identical:
// "00123" does not match "123". When nothing matches, the query is closed, the details are blanked
// and the result is empty.
QString TF_PesagemDesossaRetornoEstorno::localizarRetorno(const QString &numeroCaixa)
{
    Q_DadosEtiqueta->Close();
    Q_DadosEtiqueta->ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsFloat(retorno_.idOrdemProducao());
    Q_DadosEtiqueta->Open();
    const auto nenhum = [this] {
        Q_DadosEtiqueta->Close();
        mostrarDetalhes();
        MensagemEtiqueta(tr("Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !"), this);
        SpeedButton2->setEnabled(false);
        return QString();
    };
    if (Q_DadosEtiqueta->IsEmpty())
        return nenhum();
    SpeedButton2->setEnabled(true);
    if (!numeroCaixa.isEmpty()) {
        bool achou = false;
        for (Q_DadosEtiqueta->First(); !Q_DadosEtiqueta->Eof(); Q_DadosEtiqueta->Next())
            if (Q_DadosEtiqueta->FieldByName(QStringLiteral("NUMERO_CAIXA")).AsString() == numeroCaixa) {
                achou = true;
                break;
            }
        if (!achou)
            return nenhum();
    }
    mostrarDetalhes();
    return Q_DadosEtiqueta->FieldByName(QStringLiteral("NUMERO_CAIXA")).AsString();
}

void TF_PesagemDesossaRetornoEstorno::mostrarDetalhes()
{
    // A closed or empty query blanks the fields, so details of an earlier return don't stay on
    // screen.
    const bool ha = Q_DadosEtiqueta->Active() && !Q_DadosEtiqueta->IsEmpty();
    const auto texto = [&](const char *c) { return ha ? Q_DadosEtiqueta->FieldByName(QLatin1String(c)).AsString() : QString(); };
    const auto dia = [&](const char *c) {
        return ha ? Q_DadosEtiqueta->FieldByName(QLatin1String(c)).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    DESCRICAO_PRODUTO->setText(texto("DESCRICAO_PRODUTO"));
    DATA_PRODUCAO->setText(dia("DATA_PRODUCAO"));
    DATA_VALIDADE->setText(dia("DATA_VALIDADE"));
    QTDE_PECAS_RETORNO->setText(
        ha ? QString::number(Q_DadosEtiqueta->FieldByName(QStringLiteral("QTDE_PECAS_RETORNO")).AsInteger()) : QString());
    // Three decimals are kept: 12.5 is shown as 12.500.
    PESO_RETORNO->setText(
        ha ? QString::number(Q_DadosEtiqueta->FieldByName(QStringLiteral("PESO_RETORNO")).AsFloat(), 'f', 3) : QString());
}

void TF_PesagemDesossaRetornoEstorno::edtEtiquetaExit()
{
    QString texto = edtEtiqueta->text().trimmed();
    if (texto.isEmpty() || lendo_)
        return;
    // The message of a failed search can take the focus and so raise editingFinished again; the
    // flag stops that second entry. Fim clears it on every way out, exceptions included.
    lendo_ = true;
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{lendo_};
    const int tamanho = int(texto.size());
    // Only a code typed in manual mode with fewer than 16 characters may be completed. One of 8
    // characters is kept if the layout found also has 8 digits, and is completed otherwise; one of
    // 16 is searched as it stands.
    if (texto != QLatin1String("PA") && rdbEntradaManual->isChecked() && tamanho < 16) {
        const LayoutCaixa l = layoutCaixa(*DataModule_Library->Database1, tamanho, retorno_.codigoEmpresa(), false);
        if (l.qtdDigitos != tamanho) {
            texto = completarCodigoCurto(texto);
            edtEtiqueta->setText(texto);
        }
    }
    localizarRetorno(texto);
}

void TF_PesagemDesossaRetornoEstorno::ComDataPacketLeitorPacket(const QString &pacote)
{
    CodBarra = pacote.trimmed();
    if (CodBarra.isEmpty())
        return;
    // The buffer is emptied before the search and again after it, so characters that arrive
    // meanwhile don't join the next label.
    ComDataPacketLeitor->ResetBuffer();
    edtEtiqueta->setText(CodBarra);
    edtEtiquetaExit();
    focusNextChild();
    ComDataPacketLeitor->ResetBuffer();
}

void TF_PesagemDesossaRetornoEstorno::SpeedButton2Click()
{
    // A label typed and not yet left is taken first, as leaving the field would.
    if (edtEtiqueta->hasFocus() && !edtEtiqueta->isReadOnly()) {
        edtEtiqueta->clearFocus();
        edtEtiquetaExit();
    }
    retorno_.Estorno = true;
    retorno_.Pesando = false;
    const auto fim = [this] {
        retorno_.Estorno = false;
        retorno_.Pesando = true;
    };
    try {
        // Read after the step above, because completing a short code rewrites the field.
        const QString texto = edtEtiqueta->text().trimmed();
        if (texto.isEmpty()) {
            // The search is repeated here so that the id passed on comes from a row just read for
            // the text now in the field.
            MostraMensagem(tr("Operação não permitida! Etiqueta não informada!"), 20);
        } else if (!localizarRetorno(texto).isEmpty()) {
            const ResultadoEstornoRetorno r = estornarRetorno(
                *DataModule_Library->Database1,
                Q_DadosEtiqueta->FieldByName(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO")).AsFloat(),
                retorno_.codigoEmpresa());
            if (r.estornado) {
                MostraMensagem(tr("Estorno realizado com sucesso!"), 20);
                retorno_.Atualiza_Grids();
            } else {
                MostraMensagem(r.recusa, 20);
            }
        }
    } catch (...) {
        // The flags on the weighing screen must be set on failure too, or it would stay in the
        // reversal state. The exception then goes on and the dialog remains open; a refusal, in
        // contrast, ends in accept().
        fim();
        throw;
    }
    fim();
    accept();
}

void TF_PesagemDesossaRetornoEstorno::FormClose()
{
    if (ComPortLeitor->Connected())
        fecharDispositivo(ComPortLeitor);
}

void TF_PesagemDesossaRetornoEstorno::done(int resultado)
{
    // Runs for accept and reject alike, so the reader's port is released however the operator ends
    // the dialog.
    runGuarded(this, [this] { FormClose(); });
    TCF_PesagemDesossaRetornoEstorno::done(resultado);
}

bool TF_PesagemDesossaRetornoEstorno::FormKeyDown(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_F2:
            if (rdbUltimaPesagem->isEnabled()) {
                rdbUltimaPesagem->setChecked(true);
                rdbUltimaPesagemClick();
            }
            // The key counts as handled even when its choice is disabled, so the base form doesn't
            // act on it. F8 is swallowed for the same reason.
            return true;
        case Qt::Key_F3:
            if (rdbEtiqueta->isEnabled()) {
                rdbEtiqueta->setChecked(true);
                rdbEtiquetaClick();
            }
            return true;
        case Qt::Key_F5:
            if (SpeedButton2->isEnabled())
                SpeedButton2Click();
            return true;
        case Qt::Key_F4:
            B_CancelaClick();
            return true;
        case Qt::Key_F8:
            return true;
        default:
            break;
        }
    }
    return TCF_PesagemDesossaRetornoEstorno::FormKeyDown(event);
}
