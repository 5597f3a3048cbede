#include "U_GeraEtiquetaProducao.h"

#include "EtiquetaSql.h"
#include "RegrasEtiqueta.h"
#include "database/Database.h"
#include "database/DatabaseError.h"
#include "database/Query.h"

#include <QDebug>

namespace {

// A failed statement inside an open transaction must not spoil it.
template <typename Fn>
void comSavepoint(Database &db, Fn &&fn)
{
    const bool tx = db.InTransaction();
    if (tx)
        db.ExecSimple(QStringLiteral("SAVEPOINT gera_numero_caixa"));
    try {
        fn();
        if (tx)
            db.ExecSimple(QStringLiteral("RELEASE SAVEPOINT gera_numero_caixa"));
    } catch (...) {
        if (tx && db.Connected())
            db.ExecSimple(QStringLiteral("ROLLBACK TO SAVEPOINT gera_numero_caixa"));
        throw;
    }
}

} // namespace

QString gerarNumeroCaixa(Database &db, double idLinhaProducao, QString &codigoFabricaCodBar)
{
    try {
        comSavepoint(db, [&] {
            Query q(db);
            q.SQL << EtiquetaSql::codigoFabricaLinha();
            q.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).AsFloat(idLinhaProducao);
            q.Open();
            if (!q.IsEmpty())
                codigoFabricaCodBar = q.FieldByName(QStringLiteral("CODIGO_FABRICA")).AsString();
        });
    } catch (const std::exception &e) {
        qWarning().noquote() << "codigo_fabrica:" << e.what();
    }

    try {
        QString numero;
        comSavepoint(db, [&] {
            Query par(db);
            par.SQL << EtiquetaSql::parametroNumeroEtiqueta();
            par.ParamByName(QStringLiteral("ID_LINHA_PRODUCAO")).AsFloat(idLinhaProducao);
            par.Open();
            const QString formato = par.IsEmpty() ? QString() : par.FieldByName(QStringLiteral("FORMATO_NUMERO_CAIXA")).AsString();
            const bool imprimeEmpresa = !par.IsEmpty() && par.FieldByName(QStringLiteral("IMPRIME_EMPRESA")).AsInteger() == 1;

            Query seq(db);
            seq.SQL << EtiquetaSql::proximoNumeroCaixa();
            seq.Open();
            const qint64 n = seq.FieldByName(QStringLiteral("SEQUENCIAL")).AsInteger();
            // A line without a factory code prints "000", as the server's own rule does.
            numero = RegrasEtiqueta::numeroCaixa(n, formato, imprimeEmpresa,
                                                 qint64(codigoFabricaCodBar.trimmed().toDouble()));
        });
        return numero;
    } catch (const std::exception &e) {
        qWarning().noquote() << "numero da caixa:" << e.what();
        return {};
    }
}
