#pragma once
// The order list's closing actions as plain functions over the order context,
// so they run (and are tested) without the list screen.
//
//   "Encerrar Ordem": EncerrarOrdemManual — a release login, then a log row and
//   the order set to 'A' (statements commit by themselves).
//   "Finalizar": FinalizarOrdem — confirm, re-check the plan on the server,
//   end its production entry, refresh the list.

#include <QString>
#include <functional>

class Database;
class QWidget;

/// What the closing actions need of the list's current order.
struct OrdemAtual {
    double idOrdemProducao = 0;
    double idTabelaPcp = 0;
    QString situacao;           ///< SITUACAO of the order ('P', 'A')
    QString situacaoTabelaPcp;  ///< derived SITUACAO_TABELA_PCP as the list shows it
};

enum class ResultadoEncerramento {
    LoginRecusado,  ///< no valid login: nothing written, nothing said
    JaEncerrada,    ///< the order was already 'A': only the message
    Encerrada,      ///< log row written and the order closed
};

/// Manual close of the order, guarded by the release login (owner: the list).
ResultadoEncerramento EncerrarOrdemManual(QWidget *owner, Database &db, const OrdemAtual &ordem);

/// Description of the log row of a manual close.
QString DescricaoEncerramentoManual(const QString &situacaoAnterior);

enum class ResultadoFinalizacao {
    NaoConfirmado,   ///< answered No: nothing called
    SituacaoAlterada,///< the server disagrees with the list: warned, list refreshed
    NaoIniciada,     ///< plan not started: refused
    Finalizada,      ///< production entry ended, list refreshed
};

/// "Finalizar": ends the production entry of the order's plan. `atualizaLista`
/// refreshes the list (the list's search).
ResultadoFinalizacao FinalizarOrdem(QWidget *owner, Database &db, const OrdemAtual &ordem,
                                    const std::function<void()> &atualizaLista);

/// The plan's derived situation as the server gives it now; empty when no row.
QString SituacaoTabelaPcpServidor(Database &db, double idTabelaPcp);

/// False (after the warning) when the plan's situation on the server differs
/// from the one the list shows.
bool VerificaSituacaoAtual(QWidget *owner, Database &db, double idTabelaPcp, const QString &situacaoLista);

/// Ends the plan's production entry on the server and commits.
void FinalizarEntradaProducao(Database &db, double idTabelaPcp);

/// Plan ids are whole numbers; shown without decimals.
QString TextoId(double id);
