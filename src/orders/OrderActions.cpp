/*
 * Carries out the two ways an order is closed from the list, taking everything from the caller's
 * OrdemAtual and reporting the outcome as an enum value. The manual close runs from login to
 * situation check to a log insert and an order update in one transaction. The finalizing path asks
 * for confirmation, compares the list's situation with a fresh read from the server, and only then
 * runs the statement that ends the entry. Ids travel as doubles and are rounded to whole numbers
 * wherever they become text or a parameter.
 */
#include "OrderActions.h"

#include "dialogs/Avisos.h"
#include "PesagemDesossaSql.h"
#include "database/Database.h"
#include "dialogs/ModalHost.h"
#include "database/Query.h"
#include "U_LoginLiberacaoPesagemDesossa.h"
#include "database/U_ZELTA.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cmath>

namespace {
// Gives the texts of these plain functions a translation context lupdate can see.
struct OrderActions {
    Q_DECLARE_TR_FUNCTIONS(OrderActions)
};
}

QString TextoId(double id)
{
    // Rounding comes before the cast because a cast alone truncates: 1234.9999999 gives "1235",
    // not "1234". Going through an integer also avoids the exponent form QString::number uses for
    // large doubles, such as "1.23457e+07" for 12345678.
    return QString::number(static_cast<qint64>(std::llround(id)));
}

QString DescricaoEncerramentoManual(const QString &situacaoAnterior)
{
    // Stored in the log row, so it stays untranslated. Situation "P" gives "ENCERRAMENTO MANUAL -
    // SITUACAO ANTERIOR: P ", trailing space included.
    return QStringLiteral("ENCERRAMENTO MANUAL - SITUACAO ANTERIOR: ") + situacaoAnterior + QStringLiteral(" ");
}

ResultadoEncerramento EncerrarOrdemManual(QWidget *owner, Database &db, const OrdemAtual &ordem)
{
    const QString descricao = DescricaoEncerramentoManual(ordem.situacao);
    bool conectado = false;
    {
        TF_LoginLiberacaoPesagemDesossa login(db, owner);
        showModal(&login);
        // Copied out because the dialog is destroyed at the end of this block, before any message
        // or write.
        conectado = login.Conected;
    }
    if (!conectado)
        return ResultadoEncerramento::LoginRecusado;

    // Tested after the login, so an order already at "A" still asks for one. The value is the
    // caller's copy, not a new read.
    if (ordem.situacao == QLatin1String("A")) {
        Aviso(owner, OrderActions::tr("Ordem Já Encerrada ou Finalizada Automaticamente!"));
        return ResultadoEncerramento::JaEncerrada;
    }

    // The log row and the closing stand or fall together.
    Transaction transacao(db);
    Query Q_GravaLogEncerramento(db);
    Q_GravaLogEncerramento.SQL = PesagemDesossaSql::GravaLogEncerramento();
    Q_GravaLogEncerramento.ParamByName(QStringLiteral("DATA")).AsDateTime(QDateTime::currentDateTime());
    Q_GravaLogEncerramento.ParamByName(QStringLiteral("USERNAME")).AsString(UsuarioBanco());
    Q_GravaLogEncerramento.ParamByName(QStringLiteral("DESCRICAO")).AsString(descricao);
    Q_GravaLogEncerramento.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsInteger(std::llround(ordem.idOrdemProducao));
    Q_GravaLogEncerramento.ExecSQL();

    Query Q_Encerramento(db);
    Q_Encerramento.SQL = PesagemDesossaSql::EncerraOrdem();
    Q_Encerramento.ParamByName(QStringLiteral("ID_ORDEM_PRODUCAO")).AsInteger(std::llround(ordem.idOrdemProducao));
    Q_Encerramento.ExecSQL();
    transacao.Commit();
    return ResultadoEncerramento::Encerrada;
}

QString SituacaoTabelaPcpServidor(Database &db, double idTabelaPcp)
{
    Query q(db);
    q.SQL = PesagemDesossaSql::SituacaoTabelaPcp();
    q.ParamByName(QStringLiteral("ID_TABELA_PCP")).AsInteger(std::llround(idTabelaPcp));
    q.OpenOne();
    return q.FieldByName(QStringLiteral("SITUACAO_TABELA_PCP")).AsString();
}

bool VerificaSituacaoAtual(QWidget *owner, Database &db, double idTabelaPcp, const QString &situacaoLista)
{
    const QString atual = SituacaoTabelaPcpServidor(db, idTabelaPcp);
    // A null result counts as agreement and lets the caller go on; only a non-null text that
    // differs from the list's stops it.
    if (!atual.isNull() && atual != situacaoLista) {
        Aviso(owner, OrderActions::tr("Atenção!") + OrderActions::tr("A OP ") + TextoId(idTabelaPcp)
                         + OrderActions::tr(" pode ter sido alterada por outro programa e não está com a situação correta! "
                              "Para prosseguir é necessário atualizar a tela."));
        return false;
    }
    return true;
}

void FinalizarEntradaProducao(Database &db, double idTabelaPcp)
{
    Query q(db);
    q.SQL = PesagemDesossaSql::FinalizaEntradaProducao();
    q.ParamByName(QStringLiteral("p_id_tabela_pcp")).AsInteger(std::llround(idTabelaPcp));
    q.ParamByName(QStringLiteral("p_motivo_parada")).AsString(QStringLiteral("Produção Finalizada"));
    // Opened rather than executed, then closed at once: the returned rows are not used.
    q.Open();
    q.Close();
    // The end of entry is final: commit what the session holds, as the server block did.
    if (db.InTransaction())
        db.Commit();
}

ResultadoFinalizacao FinalizarOrdem(QWidget *owner, Database &db, const OrdemAtual &ordem,
                                    const std::function<void()> &atualizaLista)
{
    const QString id = TextoId(ordem.idTabelaPcp);
    if (!Pergunta(owner, OrderActions::tr("Deseja desativar a Entrada da Produção da O.P. ") + id + OrderActions::tr(" ? ")))
        return ResultadoFinalizacao::NaoConfirmado;

    if (!VerificaSituacaoAtual(owner, db, ordem.idTabelaPcp, ordem.situacaoTabelaPcp)) {
        // The callback may be an empty std::function, and calling one would throw
        // std::bad_function_call.
        if (atualizaLista)
            atualizaLista();
        return ResultadoFinalizacao::SituacaoAlterada;
    }
    // The list's copy is enough here, since the check above has just found no disagreement with
    // the server. This refusal leaves the list as it is, without a refresh.
    if (ordem.situacaoTabelaPcp != QLatin1String("Iniciada")) {
        Erro(owner, OrderActions::tr("Atenção! A O. P. ") + id + OrderActions::tr(" não esta iniciada. Por favor, verifique!"));
        return ResultadoFinalizacao::NaoIniciada;
    }
    FinalizarEntradaProducao(db, ordem.idTabelaPcp);
    if (atualizaLista)
        atualizaLista();
    return ResultadoFinalizacao::Finalizada;
}
