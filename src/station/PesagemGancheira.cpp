/*
 * Records the boxes of a rack in two phases: number reservation box by box, then one transaction
 * around all the recordings.
 */
#include "PesagemGancheira.h"

#include "database/Database.h"
#include "database/EscopoTransacao.h"
#include "database/Query.h"

ResultadoGancheira GravaGancheira(Database &db, std::vector<PesagemCaixa> caixas,
                                  const std::function<void(size_t caixa, const ResultadoGravacao &)> &depoisDaCaixa)
{
    ResultadoGancheira res;
    // Inside a caller's transaction the reservation would last until that one ends, so it is
    // skipped.
    if (!db.InTransaction()) {
        for (PesagemCaixa &c : caixas) {
            Query q(db);
            q.Prepared = true;
            q.SQL << RegistroPesagemSql::ReservaNumeros();
            q.ParamByName("ID_ORDEM_PRODUCAO").AsFloat(c.idOrdemProducao);
            // A count of 0 still reserves one number; 12 reserves 12.
            q.ParamByName("QUANTIDADE").AsInteger(c.pecas < 1 ? 1 : c.pecas);
            q.Open();
            c.numeroReservado = q.FieldByName("NUMERO").AsFloat();
        }
    }
    EscopoTransacao escopo(db, "gancheira");
    for (size_t i = 0; i < caixas.size(); ++i) {
        const ResultadoGravacao g = GravaPesagem(db, caixas[i]);
        if (!g.gravada) {
            escopo.desfaz();
            res.recusa = g.recusa;
            res.tamanhoFonte = g.tamanhoFonte;
            res.caixaRecusada = int(i);
            // Boxes written before the refusal were already counted, so the total returns to zero
            // with the undo.
            res.pecas = 0;
            return res;
        }
        res.pecas += int(g.pecas.size());
        if (depoisDaCaixa)
            depoisDaCaixa(i, g);
    }
    escopo.confirma();
    res.gravada = true;
    return res;
}
