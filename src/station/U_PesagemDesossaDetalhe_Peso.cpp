// Scale packets into gross, tare and net; the readings rule that makes a box
// ready; every tare; manual weight; the reading switch.

#include "U_PesagemDesossaDetalhe.h"

#include "AvisosEstacao.h"
#include "PesagemDesossaDetalheSql.h"
#include "RegrasPesagem.h"
#include "database/Query.h"
#include "devices/EsperaLeitura.h"
#include "devices/NumEdit.h"
#include "devices/RotinaFixa.h"
#include "devices/SerialPort.h"
#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"
#include "dialogs/U_MensagemPadrao.h"
#include "orders/U_PesagemDesossa.h"
#include "returns/U_PesagemDesossaLeituraEtiqueta.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

using namespace PesagemDesossaDetalheSql;
using RegrasPesagem::textoPeso;
using RegrasPesagem::textoTara;

namespace {
void cor(QLabel *l, const QColor &c)
{
    // Edits a copy of the label's palette, so the other colour roles stay as they were.
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c);
    l->setPalette(p);
}
const QColor kVermelho(255, 80, 80), kVerde(80, 200, 80), kAmarelo(255, 230, 80);
} // namespace

// Seeds the three remembered weights with values that differ from one another and zeroes the
// counter, so the next run of stable readings inherits nothing from the previous one.
void TF_PesagemDesossaDetalhe::reiniciaEstabilidade()
{
    contador = 0;
    nPeso1 = 1;
    nPeso2 = 2;
    nPeso3 = 3;
}

// Label8 holds the last gross as text, so the net is worked out again by parsing it. With liquido
// false only the tare label changes and the net on screen stays as it was.
void TF_PesagemDesossaDetalhe::mostraTara(bool liquido)
{
    Label19->setText(textoTara(taraTotal()));
    if (liquido)
        Label22->setText(textoPeso(RegrasPesagem::valorTexto(Label8->text()) - taraTotal()));
}

void TF_PesagemDesossaDetalhe::recebeBalanca(const QString &texto)
{
    // Any packet shows the scale is alive again; while nothing is being
    // weighed (a confirmation running, a request pending) silence is no fault.
    if (Pesando)
        vigiaBalanca_->start(silencioBalancaMs);
    else
        vigiaBalanca_->stop();
    if (avisouBalanca_) {
        avisouBalanca_ = false;
        lblStatusBalanca->hide();
    }
    // Type "G" goes through the configurable parser objBalanca; every other value is read as a
    // fixed frame by RotinaFixa.
    if (parametroPeriferico.TipoRotinaBalanca == QLatin1String("G"))
        LeituraGenerica(texto);
    else
        LeituraFixa(texto);
}

// Returns true when the reading was handed over with a delay, in which case the caller must not
// handle it again; false means the caller handles it at once. Only routine "G" with a positive
// TempoEspera waits.
bool TF_PesagemDesossaDetalhe::esperarLeitura(const QString &leitura,
                                              void (TF_PesagemDesossaDetalhe::*tratar)(const QString &))
{
    if (parametroPeriferico.TipoRotinaBalanca != QLatin1String("G") || parametroPeriferico.TempoEspera <= 0)
        return false;
    if (!esperaLeitura_)
        esperaLeitura_ = new EsperaLeitura(this);
    esperaLeitura_->entregar(leitura, parametroPeriferico.TempoEspera, [this, tratar](const QString &l) {
        // The caller does nothing more with a reading once it gets true, so the handler runs under
        // runGuarded here instead of relying on the caller to deal with its exceptions.
        runGuarded(this, [&] { (this->*tratar)(l); });
    });
    return true;
}

void TF_PesagemDesossaDetalhe::ComDataPacketBalancaPacket(const QString &pacote)
{
    if (!esperarLeitura(pacote, &TF_PesagemDesossaDetalhe::tratarPacoteBalanca))
        tratarPacoteBalanca(pacote);
}

void TF_PesagemDesossaDetalhe::tratarPacoteBalanca(const QString &pacote)
{
    // Under the request protocol only the answer to F5 is a box: its weight
    // is the one recorded, and a packet nobody asked for records nothing.
    if (!usaProtocoloPrix_ || !pedidoPrix_) {
        // Ordinary path: the packet updates the display and the readiness rules, and any
        // confirmation comes from there.
        recebeBalanca(pacote);
        return;
    }
    // Cleared before the packet is processed, so one request accepts one answer and a following
    // packet takes the ordinary path.
    pedidoPrix_ = false;
    // Raised only while this packet is being read. It makes LeituraFixa and LeituraGenerica take
    // their single-answer branch even though Pesando is false; it must drop on the exception path
    // too, or later packets would be taken for answers.
    respostaPrix_ = true;
    try {
        recebeBalanca(pacote);
    } catch (...) {
        respostaPrix_ = false;
        throw;
    }
    respostaPrix_ = false;
    // Runs even if the answer gave no usable weight; pedirLeituraPrix had already zeroed
    // Peso_Gravar. Passing the packet component as sender matters, because pedirLeituraPrix
    // returns false for it and so does not ask the scale again.
    B_ConfirmaClick(ComDataPacketBalanca);
}

// Stores the net of a requested reading. With gross 25 and tare 5 it stores 20; with gross 4 and
// tare 5 the net is -1, so it returns and Peso_Gravar keeps its earlier value.
void TF_PesagemDesossaDetalhe::atendePedidoPrix(double bruto)
{
    // The tare is taken from the label as displayed, and abs makes the subtraction independent of
    // any sign in that text.
    const double liquido = bruto - std::abs(RegrasPesagem::valorTexto(Label19->text()));
    if (bruto <= 0 || liquido <= 0)
        return;
    Peso_Gravar = liquido;
    Edit2->setText(textoPeso(Peso_Gravar));
}

// Returns true when the confirmation was turned into a request, so there is nothing to record yet,
// and false when the caller may go on. It is also true when the serial port is not connected,
// although nothing is sent then.
bool TF_PesagemDesossaDetalhe::pedirLeituraPrix(QObject *sender)
{
    if (!usaProtocoloPrix_ || sender == ComDataPacketBalanca || pesagemFechada())
        return false;
    // F5 asks the scale for one reading; only its answer's stable weight records.
    Nova_Pesagem = true;
    // With Pesando off, packets that arrive before the answer cannot make a box ready, and the old
    // weight is wiped so it cannot be recorded in place of the answer.
    Pesando = false;
    Peso_Gravar = 0;
    if (balancaSerial && balancaSerial->Connected()) {
        pedidoPrix_ = true;
        // The request is a single raw byte whose value is the configured command number.
        balancaSerial->Write(QByteArray(1, char(parametroPeriferico.ComandoLeituraPrix)));
    }
    return true;
}

void TF_PesagemDesossaDetalhe::ssClientBalancaRead(TcpPort *porta, const QByteArray &dados)
{
    // Another scale of this station on its own link is not ours to read.
    if (!porta || porta != ssClientBalanca)
        return;
    const QString texto = QString::fromLatin1(dados);
    // Network readings go straight to recebeBalanca: the request and answer handling in
    // tratarPacoteBalanca applies to the packet component only.
    if (!esperarLeitura(texto, &TF_PesagemDesossaDetalhe::recebeBalanca))
        recebeBalanca(texto);
}

void TF_PesagemDesossaDetalhe::LeituraFixa(const QString &texto)
{
    // The answer to a request must still be read, since pedirLeituraPrix turned Pesando off.
    if (!Pesando && !respostaPrix_)
        return;
    // The selected scale's own record: the list's station row describes only
    // the default scale, and a second scale of another model would never read.
    const std::optional<RotinaFixa::Leitura> leitura = RotinaFixa::ler(parametroPeriferico, texto);
    // No frame, or unreadable, negative or overload: nothing shown, nothing counted.
    if (!leitura)
        return;
    const double bruto = leitura->bruto;
    Label8->setText(textoPeso(bruto));
    Label22->setText(textoPeso(bruto - taraTotal()));
    // A gross below 1 counts as an emptied scale, so the weight refused earlier is forgotten and
    // an equal one may be confirmed automatically again.
    if (bruto < 1)
        brutoRecusadoAutomatico = -1;
    const bool estavelAgora = leitura->estavel;
    // Red means the gross is under the minimum, even if stable; above it, green is stable and
    // yellow is still moving.
    cor(Label22, bruto < PesoMinimoBalanca ? kVermelho : (estavelAgora ? kVerde : kAmarelo));
    if (respostaPrix_) {
        // The scale answers once: a stable answer is the box, any other leaves no weight.
        if (estavelAgora)
            atendePedidoPrix(bruto);
        return;
    }
    // One unstable reading throws away the stable ones counted so far and arms a new weighing, so
    // movement on the scale is what separates one box from the next.
    if (!estavelAgora) {
        ajustaConfirmaSemCaixa();
        reiniciaEstabilidade();
        Nova_Pesagem = true;
        return;
    }
    // The stability state lives in the form's fields; it is packed for leituraEstavel and copied
    // back afterwards, or the count would not carry over to the next packet.
    RegrasPesagem::Estabilidade est{nPeso1, nPeso2, nPeso3, contador};
    const double tara = std::abs(RegrasPesagem::valorTexto(Label19->text()));
    const RegrasPesagem::ResultadoEstavel r = RegrasPesagem::leituraEstavel(est, bruto, tara, Nova_Pesagem);
    nPeso1 = est.nPeso1;
    nPeso2 = est.nPeso2;
    nPeso3 = est.nPeso3;
    contador = est.contador;
    // On a rearm the weighing is opened again and Peso_Gravar is left untouched; only the other
    // branch takes the net from the result.
    if (r.rearma) {
        Nova_Pesagem = true;
        ajustaConfirmaSemCaixa();
    } else {
        Peso_Gravar = r.liquido;
        if (r.caixaPronta) {
            Edit2->setText(textoPeso(Peso_Gravar));
            B_Confirma->setEnabled(true);
            // Automatic confirmation wins over the label reader: the reader is switched on only
            // when CheckBox1 is clear, CheckBox2 is ticked, the entry form is 2 or 3 and the
            // reader type is "L".
            if (CheckBox1->isChecked())
                confirmaAutomatico(bruto);
            else if (CheckBox2->isChecked() && (formaEntrada() == 2 || formaEntrada() == 3)
                     && parametroPeriferico.TipoLeitor == QLatin1String("L"))
                leitor_usb = true;
            // CheckBox2 is made to follow leitor_usb, so a tick is removed if the reader was not
            // turned on; the handler is then called directly to apply the result.
            CheckBox2->setChecked(leitor_usb);
            CheckBox2Click();
        } else {
            ajustaConfirmaSemCaixa();
        }
    }
}

// Handles a packet in one of four ways: answer to a request, stable while weighing, moving while
// weighing, or not weighing. Unlike LeituraFixa it keeps no count of its own and relies on the
// parser's PesoEstavel.
void TF_PesagemDesossaDetalhe::LeituraGenerica(const QString &texto)
{
    try {
        // The record's pause (SLEEP) was waited before the packet got here.
        // An unreadable, half, negative or overload frame never counts: the
        // parser would repeat the last weight as if it were read again.
        if (!RegrasPesagem::leituraLegivel(objBalanca, texto))
            return;
        objBalanca.processarString(texto);
        const double p = double(objBalanca.Peso());
        const double tara = std::abs(RegrasPesagem::valorTexto(Label19->text()));
        if (p < 1)
            brutoRecusadoAutomatico = -1;
        if (respostaPrix_) {
            Label8->setText(textoPeso(p));
            Label22->setText(textoPeso(p - tara));
            // An unstable answer is displayed but stores nothing.
            if (objBalanca.PesoEstavel())
                atendePedidoPrix(p);
            return;
        }
        if (Pesando && objBalanca.PesoEstavel()) {
            const double q = p - tara;
            Label8->setText(textoPeso(p));
            Label22->setText(textoPeso(q));
            cor(Label22, q < 0 ? kVermelho : kVerde);
            if (p > 0) {
                Peso_Gravar = q;
                // One-time check, made on the first stable positive gross after the flag is
                // raised: is this the box already at the top of the list?
                if (v_validar_nova_pesagem) {
                    double ultimo = -1;
                    if (Q_Principal && Q_Principal->Active() && !Q_Principal->IsEmpty()) {
                        Q_Principal->First();
                        // The first row of the list supplies the weight to compare with; when
                        // there is no row, ultimo stays at -1.
                        ultimo = Q_Principal->FieldByName(QStringLiteral("PESO")).AsFloat();
                    }
                    // Compared in hundredths to ignore smaller differences: 20.004 against 20.001
                    // gives 2000 on both sides, so it is the same box; 20.01 gives 2001 and counts
                    // as a new one.
                    Nova_Pesagem = std::round(Peso_Gravar * 100) != std::round(ultimo * 100);
                    v_validar_nova_pesagem = false;
                }
            }
            // A box is ready only if the weighing is armed and both gross and net are positive.
            // With versaoControleEstoque 2, pnlMensagem must also be visible.
            if (Nova_Pesagem && q > 0 && p > 0 && (versaoControleEstoque != 2 || pnlMensagem->isVisible())) {
                Edit2->setText(textoPeso(Peso_Gravar));
                B_Confirma->setEnabled(true);
                if (CheckBox1->isChecked())
                    confirmaAutomatico(p);
                else if (CheckBox2->isChecked() && (formaEntrada() == 2 || formaEntrada() == 3)
                         && parametroPeriferico.TipoLeitor == QLatin1String("L"))
                    leitor_usb = true;
                CheckBox2->setChecked(leitor_usb);
                CheckBox2Click();
            } else {
                ajustaConfirmaSemCaixa();
            }
        } else if (Pesando) {
            // Still moving: the weight is shown in yellow or red, but Peso_Gravar is not updated
            // and the confirm button is handled as having no box.
            const double q = p - taraTotal();
            Label8->setText(textoPeso(p));
            Label22->setText(textoPeso(q));
            cor(Label22, p >= PesoMinimoBalanca ? kAmarelo : kVermelho);
            // Arms the next weighing once the net falls to 1 or to the minimum, whichever is
            // higher. With a minimum of 5, a net of 4 arms it; with a minimum of 0.5, a net of 0.8
            // does too.
            if (!Nova_Pesagem && (q <= 1 || q <= PesoMinimoBalanca))
                Nova_Pesagem = true;
            ajustaConfirmaSemCaixa();
        } else {
            // While not weighing nothing is displayed. The reading serves only to notice that the
            // scale was unloaded, using the tares typed in the fields with the container slot left
            // at 0.
            RegrasPesagem::Taras t{NumEdit1->Value(), edtTaraGancheira->Value(), 0, edtTaraBalancim->Value()};
            const double q = p - RegrasPesagem::taraSemRecipiente(t);
            if (!Nova_Pesagem && q <= PesoMinimoBalanca)
                Nova_Pesagem = true;
        }
    } catch (const std::exception &e) {
        // Disarms the weighing, so after an error no box becomes ready until something sets
        // Nova_Pesagem again.
        Nova_Pesagem = false;
        ErroEstacao(this, tr("Erro na Rotina de Pesagem Genérica. Erro:") + QString::fromUtf8(e.what()));
    }
}

// ---- Tares ----------------------------------------------------------------

void TF_PesagemDesossaDetalhe::NumEdit1Exit()
{
    // A negative tare is refused before any label is recalculated, and v_erro stays raised to
    // record the refusal.
    if (NumEdit1->Value() < 0) {
        MostraMensagemPadrao(tr("Valor da tara carretilha não pode ser menor que zero!"), 20, true);
        if (NumEdit1->isEnabled())
            NumEdit1->setFocus();
        v_erro = true;
        return;
    }
    if (DBLookupComboBox1->isEnabled())
        Edit3->setFocus();
    mostraTara(true);
}

void TF_PesagemDesossaDetalhe::edtTaraGancheiraExit()
{
    if (edtTaraGancheira->Value() < 0) {
        MostraMensagemPadrao(tr("Valor da tara gancheira não pode ser menor que zero!"), 20, true);
        if (edtTaraGancheira->isEnabled())
            edtTaraGancheira->setFocus();
        v_erro = true;
        return;
    }
    // While the container panel is visible, Label19 is written by setTaraRecipiente and is left
    // alone here.
    if (!pnlRecipiente->isVisible())
        mostraTara(false);
    const double liquido = RegrasPesagem::valorTexto(Label8->text()) - taraTotal();
    Label22->setText(textoPeso(liquido));
    // The recalculated net also goes to the weight field, so a value already there is replaced.
    Edit2->setText(Label22->text());
}

void TF_PesagemDesossaDetalhe::cbGancheiraClick()
{
    // Changing the check box from code can bring control back here; the flag makes that nested
    // call do nothing.
    if (alterandoGancheira)
        return;
    const bool marcado = cbGancheira->isChecked();
    // The pieces of the rack being read are counted on the list: the rack
    // cannot change under it.
    if (F_PesagemDesossaLeituraEtiqueta && F_PesagemDesossaLeituraEtiqueta->isVisible()) {
        alterandoGancheira = true;
        // Puts the tick back to its state before the click, with the flag raised so that the
        // reversal does not run the rest of this handler.
        cbGancheira->setChecked(!marcado);
        alterandoGancheira = false;
        MostraMensagemPadrao(tr("Está iniciado a leitura de Etiquetas da Rastreabilidade!\rTermine esse processo para "
                                "poder alterar a gancheira!"),
                             25, true);
        return;
    }
    lblTaraGancheira->setVisible(marcado);
    edtTaraGancheira->setVisible(marcado);
    // Ticking overwrites the field with vTaraCarretilha, which is why SpeedButton4Click saves its
    // own value before calling this handler.
    edtTaraGancheira->setValue(marcado ? vTaraCarretilha : 0);
    SpinGancheira->setEnabled(marcado);
    if (!marcado)
        SpinGancheira->setValue(1);
    Label19->setText(textoTara(taraTotal()));
    Label22->setText(Label19->text());
}

void TF_PesagemDesossaDetalhe::SpeedButton4Click()
{
    // Distinguishes a real button press from a direct call by other code; only the press may use
    // the fixed parameter tare further down.
    const bool doBotao = sender() == SpeedButton4;
    setLeitura(false);
    if (cbGancheira->isChecked()) {
        cbGancheira->setChecked(false);
    } else {
        if (SpinGancheira->isVisible() && SpinGancheira->isEnabled())
            SpinGancheira->setFocus();
        lblTaraGancheira->hide();
        cbGancheira->setChecked(true);
        Query q(db());
        q.SQL = linhas(ProdutoTaras());
        q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).AsString(Edit3->text().trimmed());
        q.Open();
        const double taraGancheira = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("TARA_GANCHEIRA")).AsFloat();
        const double taraBalancim = q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("TARA_BALANCIM")).AsFloat();
        // Order of preference: the product's own tare, then the fixed parameter if tara_fixa is on
        // and the button was pressed, otherwise 0. A product without a row counts as 0.
        if (taraGancheira > 0) {
            edtTaraGancheira->setValue(taraGancheira);
            InformacaoEstacao(this, tr("A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o "
                                       "produto informado!"));
        } else if (tara_fixa && doBotao) {
            edtTaraGancheira->setValue(lerParametroTara(QStringLiteral("TARA_GANCHEIRA")));
            InformacaoEstacao(this, tr("A tara da Gancheira foi fixada nos parâmetros com o valor atual!"));
        } else {
            edtTaraGancheira->setValue(0);
        }
        edtTaraBalancim->setValue(taraBalancim);
    }
    // Saved because cbGancheiraClick replaces the field with vTaraCarretilha. If the product gave
    // 3.2 and vTaraCarretilha is 0, the handler writes 0 and the following lines restore 3.2.
    const double tara = edtTaraGancheira->Value();
    cbGancheiraClick();
    if (cbGancheira->isChecked() && tara != edtTaraGancheira->Value())
        edtTaraGancheira->setValue(tara);
    // Comes last so that total, net and weight field are worked out from the restored tare;
    // cbGancheiraClick leaves the tare text in Label22.
    edtTaraGancheiraExit();
}

void TF_PesagemDesossaDetalhe::SpeedButton2Click()
{
    const bool doBotao = sender() == SpeedButton2;
    setLeitura(false);
    // The focus goes to whichever tare can be edited: the container list when its panel is
    // showing, otherwise the NumEdit1 field, unless the tare is fixed and a message takes its
    // place.
    if (pnlRecipiente->isVisible())
        cmbRecipienteIndustrial->setFocus();
    else if (tara_fixa && doBotao)
        InformacaoEstacao(this, tr("A tara da Carretilha foi fixada nos parâmetros com o valor atual!"));
    else
        NumEdit1->setFocus();
}

void TF_PesagemDesossaDetalhe::chkBalancimClick()
{
    if (chkBalancim->isChecked()) {
        edtTaraBalancim->show();
        if (vTaraBalancim > 0) {
            edtTaraBalancim->setValue(vTaraBalancim);
        } else {
            const bool comProduto = !Edit3->text().trimmed().isEmpty() && Edit3->text().trimmed() != QLatin1String("0");
            MostraMensagemPadrao(comProduto ? tr("Produto não possui tara balancim cadastrada!")
                                            : tr("É Necessário informar o produto!"),
                                 18, true);
            chkBalancim->setChecked(false);
        }
    }
    // Tested again rather than written as an else, because the block above may just have cleared
    // the tick for lack of a registered tare; the field must then be zeroed and hidden too.
    if (!chkBalancim->isChecked()) {
        edtTaraBalancim->setValue(0);
        edtTaraBalancim->hide();
    }
    mostraTara(true);
}

void TF_PesagemDesossaDetalhe::cmbRecipienteIndustrialCloseUp()
{
    setTaraRecipiente();
}

void TF_PesagemDesossaDetalhe::edtVarasExit()
{
    setTaraRecipiente();
}

void TF_PesagemDesossaDetalhe::carregarTaraFixa()
{
    // Products weighed in a container take their tare from setTaraRecipiente, so the remembered
    // product tares are cleared and the fixed parameters are not loaded.
    if (pnlRecipiente->isVisible()) {
        tara_carretilha_produto = 0;
        tara_gancheira_produto = 0;
        return;
    }
    tara_fixa = campoParametro(QStringLiteral("TARA_FIXA_DESOSSA")).toInt() == 1;
    if (tara_fixa) {
        NumEdit1->setValue(lerParametroTara(QStringLiteral("TARA_CARRETILHA")));
        edtTaraGancheira->setValue(lerParametroTara(QStringLiteral("TARA_GANCHEIRA")));
    }
    // Fixed tares are locked against typing; otherwise both fields stay editable with the values
    // they had.
    NumEdit1->setEnabled(!tara_fixa);
    edtTaraGancheira->setEnabled(!tara_fixa);
    tara_carretilha_produto = NumEdit1->Value();
    tara_gancheira_produto = edtTaraGancheira->Value();
}

// An empty or non-numeric parameter converts to 0, which means no tare.
double TF_PesagemDesossaDetalhe::lerParametroTara(const QString &coluna)
{
    return campoParametro(coluna).toDouble();
}

void TF_PesagemDesossaDetalhe::habilitaPaineisTara(const QString &vCodigoProduto)
{
    Query q(db());
    q.SQL = linhas(ProdutoRecipiente());
    q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).AsString(vCodigoProduto.trimmed());
    q.Open();
    const bool recipiente = !q.IsEmpty() && q.FieldByName(QStringLiteral("UTILIZA_RECIPIENTE_INDUSTRIAL")).AsInteger() == 1;
    // Entry form 2 keeps the rack panel even for a product marked as using a container. The
    // container total is cleared so that an earlier product's value does not remain.
    if (!recipiente || formaEntrada() == 2) {
        pnlRecipiente->hide();
        pnlGancheira->show();
        vTaraTotalRecipiente = 0;
        return;
    }
    pnlGancheira->hide();
    pnlRecipiente->show();
    if (!Q_RecipienteIndustrial) {
        Q_RecipienteIndustrial = std::make_unique<Query>(db());
        Q_RecipienteIndustrial->SQL = linhas(RecipienteIndustrial());
    }
    Q_RecipienteIndustrial->Open();
    cmbRecipienteIndustrial->clear();
    // Items are added in query order with nothing skipped. setTaraRecipiente depends on this,
    // since it finds the record from the list position.
    for (Q_RecipienteIndustrial->First(); !Q_RecipienteIndustrial->Eof(); Q_RecipienteIndustrial->Next())
        cmbRecipienteIndustrial->addItem(Q_RecipienteIndustrial->FieldByName(QStringLiteral("CODIGO")).AsString() + " - "
                                             + Q_RecipienteIndustrial->FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                                         Q_RecipienteIndustrial->FieldByName(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")).Value());
    Q_RecipienteIndustrial->First();
    // Must be read before setTaraRecipiente, which multiplies it by the number of rods.
    vtaraVara = q.FieldByName(QStringLiteral("TARA_VARA")).AsFloat();
    setTaraRecipiente();
}

void TF_PesagemDesossaDetalhe::setTaraRecipiente()
{
    double peso = 0;
    if (Q_RecipienteIndustrial && Q_RecipienteIndustrial->Active() && pnlRecipiente->isVisible()
        && cmbRecipienteIndustrial->currentIndex() >= 0) {
        // List positions start at 0 and record numbers at 1, hence the added one.
        Q_RecipienteIndustrial->SetRecNo(cmbRecipienteIndustrial->currentIndex() + 1);
        peso = Q_RecipienteIndustrial->FieldByName(QStringLiteral("PESO")).AsFloat();
        vTaraTotalRecipiente = RegrasPesagem::taraRecipiente(peso, edtVaras->Value(), vtaraVara);
        vTaraTotalVara = edtVaras->Value() * vtaraVara;
        // The other two tares are zeroed so they are not left over alongside the container's.
        NumEdit1->setValue(0);
        edtTaraGancheira->setValue(0);
    } else {
        vTaraTotalRecipiente = 0;
        vTaraTotalVara = 0;
        // With the panel hidden, Label19 shows the rack tares and must not be overwritten with a
        // container value of 0.
        if (!pnlRecipiente->isVisible())
            return;
        edtVaras->setValue(0);
    }
    lblPesoRecipiente->setText(textoPeso(peso));
    lblTaraVaras->setText(textoPeso(vTaraTotalVara));
    lblTaraRecipiente->setText(textoPeso(peso + vTaraTotalVara));
    Label19->setText(textoTara(peso + vTaraTotalVara));
}

// Brings back the container and rod count last used for this product on this production line. If
// there is no record, the current choice is kept.
void TF_PesagemDesossaDetalhe::carregarUltimoRecipiente()
{
    if (!pnlRecipiente->isVisible())
        return;
    Query q(db());
    q.SQL = linhas(UltimoRecipiente());
    q.ParamByName(QStringLiteral("CODIGO_PRODUTO")).AsString(Edit3->text().trimmed());
    q.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).SetValue(campoLinha(QStringLiteral("ID_LINHA_PRODUCAO")));
    q.Open();
    if (!q.IsEmpty()) {
        const int i = cmbRecipienteIndustrial->findData(q.FieldByName(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")).Value());
        // findData gives -1 when that container is no longer in the list; the selection then
        // stays, but the rod count is still restored.
        if (i >= 0)
            cmbRecipienteIndustrial->setCurrentIndex(i);
        edtVaras->setValue(q.FieldByName(QStringLiteral("QTDE_VARA")).AsFloat());
    }
}

// ---- Manual weight and the reading switch ---------------------------------

void TF_PesagemDesossaDetalhe::ChkPesagemManualClick()
{
    // The switch acts only for an employee whose PESAGEM_DESOSSA_LEITOR is 1; for others the tick
    // changes nothing here.
    if (campoFuncionario(QStringLiteral("PESAGEM_DESOSSA_LEITOR")).toInt() != 1)
        return;
    if (ChkPesagemManual->isChecked()) {
        Edit2->setReadOnly(false);
        B_Confirma->setEnabled(true);
        setLeitura(false);
        Panel9->hide();
        // With Pesando off, scale packets no longer replace the typed weight or alter the confirm
        // button through the readiness rules.
        Pesando = false;
    } else {
        Edit2->setReadOnly(true);
        setLeitura(true);
        B_Confirma->setEnabled(false);
        Panel9->show();
        Pesando = true;
    }
}

void TF_PesagemDesossaDetalhe::Edit2Exit()
{
    const double peso = RegrasPesagem::valorTexto(Edit2->text());
    if (ChkPesagemManual->isChecked() && peso > 0) {
        // The typed value is recorded as it stands, with no tare subtracted here.
        Peso_Gravar = peso;
        B_ConfirmaClick(Edit2);
        // When recording was not permitted, the field returns to the tare text instead of keeping
        // the refused weight.
        if (!PermiteGravar)
            Edit2->setText(Label19->text());
        if (leitor_usb) {
            Edit6->setEnabled(true);
            Edit6->setFocus();
        }
    }
    // Applies the manual state again, so field, button and switch match the tick whatever the
    // confirmation did to them.
    if (campoFuncionario(QStringLiteral("PESAGEM_DESOSSA_LEITOR")).toInt() == 1 && ChkPesagemManual->isChecked())
        ChkPesagemManualClick();
}

void TF_PesagemDesossaDetalhe::nEdtQtdManualExit()
{
    const double peso = RegrasPesagem::valorTexto(Edit2->text());
    // Applies only to entry form 1, and needs both a weight and a quantity above zero.
    if (formaEntrada() == 1 && peso > 0 && nEdtQtdManual->Value() > 0) {
        Peso_Gravar = peso;
        if (B_Confirma->isEnabled())
            B_Confirma->click();
    }
}

void TF_PesagemDesossaDetalhe::b_LigaOn()
{
    if (!arquivo_balanca.isEmpty()) {
        reiniciaEstabilidade();
        // Removes a file left from before, so that whatever is found there afterwards was written
        // after the scale was switched on.
        if (QFile::exists(arquivo_balanca))
            QFile::remove(arquivo_balanca);
    }
    Edit2->setFocus();
    ajustaConfirmaSemCaixa();
}

void TF_PesagemDesossaDetalhe::b_LigaOff()
{
    Edit2->setText(textoTara(taraTotal()));
    Label8->setText(QStringLiteral("0.000"));
    Label22->setText(textoPeso(-taraTotal()));
    cor(Label22, kVermelho);
    ajustaConfirmaSemCaixa();
    Nova_Pesagem = false;
}

void TF_PesagemDesossaDetalhe::confirmaAutomatico(double bruto)
{
    // A refused box left on the scale would be refused again on every reading,
    // a new window each time: the operator fixes it and presses F5, or the
    // scale empties or changes.
    const auto gramas = [](double kg) { return std::llround(kg * 1000); };
    // confirmandoCaixa blocks a second confirmation while one is running. A negative
    // brutoRecusadoAutomatico means no weight is being held back, so the comparison is skipped.
    if (confirmandoCaixa
        || (brutoRecusadoAutomatico >= 0 && gramas(brutoRecusadoAutomatico) == gramas(bruto)))
        return;
    brutoRecusadoAutomatico = -1;
    // The count of recorded boxes, taken before and after the call, tells whether this
    // confirmation stored anything.
    const long antes = caixasGravadas;
    B_ConfirmaClick(CheckBox1);
    // Nothing recorded: the same gross waits. Nova_Pesagem cannot tell, since a
    // weight-window refusal closes the weighing and that lowers it too.
    if (caixasGravadas == antes)
        brutoRecusadoAutomatico = bruto;
}
