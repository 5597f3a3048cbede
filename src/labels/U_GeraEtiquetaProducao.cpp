#include "U_GeraEtiquetaProducao.h"

#include "EtiquetaSql.h"
#include "RegrasEtiqueta.h"
#include "database/Database.h"
#include "database/DatabaseError.h"
#include "database/Query.h"
#include "database/U_ZELTA.h"
#include "U_EtiquetaZPL.h"
#include "dialogs/AppException.h"
#include "dialogs/ModalHost.h"
#include "dialogs/U_MensagemPadrao.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <cmath>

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

// ---- Label parameters ----

namespace {

QString trG(const char *text)
{
    return QCoreApplication::translate("U_GeraEtiquetaProducao", text);
}

QVariant valorUnico(Database &db, const QString &sql, const QString &param, const QVariant &valor)
{
    Query q(db);
    q.SQL << sql;
    if (!param.isEmpty())
        q.ParamByName(param).SetValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

QVariant dataOuNulo(const QDateTime &dt)
{
    return dt.isValid() ? QVariant(dt) : QVariant();
}

} // namespace

std::unique_ptr<TParametrosEtiquetaList> montarParametrosEtiqueta(Database &db, const TEtiqueta &etq,
                                                                  const QStringList &nomesSql)
{
    auto lista = std::make_unique<TParametrosEtiquetaList>();
    QStringList pedidos;
    for (const QString &n : nomesSql)
        pedidos << n.toUpper();
    auto quer = [&](const char *nome) { return pedidos.contains(QLatin1String(nome)); };
    auto add = [&](const char *nome, const QVariant &valor, TFieldType tipo) {
        if (quer(nome))
            lista->Add(QString::fromLatin1(nome), valor, tipo);
    };

    QVariant empresa;
    if (quer("CODIGO_EMPRESA") || quer("EMPRESA")) {
        empresa = etq.idLinhaProducao != 0
                      ? valorUnico(db, EtiquetaSql::empresaLinha(), QStringLiteral("ID_LINHA_PRODUCAO"), etq.idLinhaProducao)
                      : etq.codigoEmpresa;
    }
    add("ID_LOTE_ENTRADA", etq.idLoteEntrada, ftFloat);
    add("NUMERO_CAIXA", etq.numeroCaixa, ftString);
    add("ID_IDIOMA", etq.idIdioma, ftFloat);
    if (quer("MAQUINA"))
        add("MAQUINA", valorUnico(db, EtiquetaSql::maquinaEstacao(), QStringLiteral("ESTACAO"), NomeEstacao()), ftString);
    add("DATA_IMPRESSA", dataOuNulo(etq.dataImpressa), ftDateTime);
    add("DATA_PRODUCAO", dataOuNulo(etq.dataProducao), ftDateTime);
    add("DATA", dataOuNulo(etq.dataProducao), ftDateTime);
    add("PESO", etq.pesoLiquido, ftFloat);
    add("NUMERO_LOTE", etq.numeroLote, ftFloat);
    add("DATA_VALIDADE", dataOuNulo(etq.dataValidade), ftDateTime);
    add("QUANTIDADE", etq.qtdPC, ftFloat);
    add("CODIGO_PRODUTO", etq.codigoProduto, ftString);
    add("TARA_CAIXA", etq.taraCaixa, ftFloat);
    add("TARA_EMBALAGEM", etq.taraEmbalagem, ftFloat);
    add("PESO_BRUTO", etq.pesoBruto, ftFloat);
    add("PESO_LIQUIDO", etq.pesoLiquido, ftFloat);
    add("SEQUENCIAL_PRODUTO", etq.sequencialProduto, ftFloat);
    add("CODIGO_EMPRESA", empresa, ftFloat);
    add("EMPRESA", empresa, ftFloat);
    add("CLIENTE", etq.codigoCliente, ftFloat);
    add("CODIGO_FABRICA", etq.codigoFabricaCodBar, ftString);
    add("PRODUTO_SIMILAR", etq.codigoProdutoSimilar, ftString);
    add("SEQUENCIAL_PRODUTO_SIMILAR", etq.sequencialProdutoSimilar, ftFloat);
    add("ID_CARCACA_PESAGEM", etq.idCarcacaPesagem, ftFloat);
    add("CRACHA", etq.cracha, ftString);
    add("DATA_ABATE", etq.dataAbate, ftDateTime);
    if (quer("EMPRESA_CONECTADA"))
        add("EMPRESA_CONECTADA", valorUnico(db, EtiquetaSql::empresaAtual(), {}, {}), ftFloat);
    add("ID_PALLET", etq.idPallet, ftFloat);
    add("ID_GANCHEIRA", etq.idGancheira, ftFloat);
    add("BANDA", etq.banda, ftInteger);
    add("RASTREABILIDADE", etq.rastreabilidade, ftString);
    add("ID_TABELA_PCP", etq.idTabelaPcp, ftFloat);
    add("ID_ITEM_TABELA_PCP", etq.idItemTabelaPcp, ftFloat);
    return lista;
}

// ---- The generator ----

QMutex &TGeraEtiquetaTesteira::travaImpressora()
{
    static QMutex trava;
    return trava;
}

TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta &etq, std::unique_ptr<Database> db)
    : etiqueta(etq), db_(std::move(db))
{
    const QString nome = etq.dataBaseName.trimmed();
    dataBaseNameThread = nome.isEmpty() ? QStringLiteral("data_base") : nome;
}

TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira()
{
    wait();
}

TGeraEtiquetaTesteira *TGeraEtiquetaTesteira::CriarEtq(const TEtiqueta &etq, bool etqInterna)
{
    Q_ASSERT(!etqInterna); // internal labels are not printed by this module
    Q_UNUSED(etqInterna);
    const QString nome = etq.dataBaseName.trimmed().isEmpty() ? QStringLiteral("data_base") : etq.dataBaseName.trimmed();
    std::unique_ptr<Database> clone;
    try {
        Database *origem = Database::FindDatabase(nome);
        if (!origem)
            throw std::runtime_error(QStringLiteral("Connection '%1' not found").arg(nome).toStdString());
        clone = origem->Clone();
    } catch (const std::exception &e) {
        MostraMensagemPadrao(trG("Etiqueta não impressa: sem conexão para o gerador de etiquetas.") + u'\n' +
                                 QString::fromUtf8(e.what()),
                             20, true);
        return nullptr;
    }
    auto *g = new TGeraEtiquetaTesteira(etq, std::move(clone));
    // Freed by the UI thread's loop, whoever started the job.
    if (QCoreApplication::instance() && g->thread() != QCoreApplication::instance()->thread())
        g->moveToThread(QCoreApplication::instance()->thread());
    connect(g, &QThread::finished, g, &QObject::deleteLater);
    g->start();
    return g;
}

void TGeraEtiquetaTesteira::mostrarMensagem(const QString &texto, int tamanhoFonte, bool somErro)
{
    mensagemSincronizada = texto;
    tamanhoFonteMsg = tamanhoFonte;
    disparaSomErro = somErro;
    MostraMensagemPadrao(mensagemSincronizada, tamanhoFonteMsg, disparaSomErro);
}

void TGeraEtiquetaTesteira::marcarSegundaVia(int valor)
{
    Query q(*db_);
    q.SQL << EtiquetaSql::marcarSegundaVia();
    q.ParamByName(QStringLiteral("SEGUNDA_VIA")).AsInteger(valor);
    q.ParamByName(QStringLiteral("NUMERO_CAIXA")).AsString(etiqueta.numeroCaixa);
    q.ExecSQL();
}

bool TGeraEtiquetaTesteira::imprimirEtiqueta(bool secundaria, bool &impressa)
{
    impressa = false;
    const double idLayout = secundaria ? etiqueta.idLayoutImpressaoSecundaria : etiqueta.idLayoutImpressao;
    if (secundaria && std::trunc(idLayout) < 1) {
        impressa = true;
        return true;
    }
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString id = l.toString(idLayout, 'g', 15);

    Query layout(*db_);
    layout.SQL << EtiquetaSql::layout();
    layout.ParamByName(QStringLiteral("ID_LAYOUT")).AsFloat(idLayout);
    layout.Open();
    if (layout.IsEmpty()) {
        mostrarMensagem(trG("Verifique a existência do Layout Informado(") + id + trG(")!"), 20, true);
        return false;
    }
    if (layout.FieldByName(QStringLiteral("NOVO_LAYOUT")).AsInteger() == 1) {
        try {
            Query sqlLayout(*db_);
            sqlLayout.SQL << layout.FieldByName(QStringLiteral("SQL")).AsString();
            const auto params = montarParametrosEtiqueta(*db_, etiqueta, sqlLayout.Params());
            impressa = imprimirEtiquetaZPL(*db_, *params, etiqueta.portaImpressora, etiqueta.sqlFixaImpressao, {}, idLayout);
        } catch (const std::exception &e) {
            mostrarMensagem(exceptionMessage(e), 20, true);
            impressa = false;
        }
        return true;
    }
    return imprimirListaCampos(idLayout, layout.FieldByName(QStringLiteral("DESCRICAO")).AsString(),
                               layout.FieldByName(QStringLiteral("SQL")).AsString(),
                               layout.FieldByName(QStringLiteral("ATIVO")).AsInteger() != 0, impressa);
}

bool TGeraEtiquetaTesteira::imprimirListaCampos(double idLayout, const QString &descricao, const QString &,
                                                bool ativo, bool &impressa)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString id = l.toString(idLayout, 'g', 15);
    if (!ativo) {
        mostrarMensagem(trG("O Layout Informado(") + id + trG(") encontra-se inativo! Por favor, verifique!"), 20, true);
        return false;
    }
    // Field-list layouts are printed by the station's layout builder, not by this generator.
    mostrarMensagem(trG("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !") + u'\n' + id + QStringLiteral(" - ") +
                        descricao + u'!' + QStringLiteral("\n\n") +
                        trG("Layout de lista de campos não é impresso pelo gerador de etiquetas; use um layout ZPL."),
                    9, true);
    impressa = false;
    return true;
}

void TGeraEtiquetaTesteira::run()
{
    QMutexLocker trava(&travaImpressora());
    FprocessoTerminado.storeRelease(0);
    int contador = 0;
    if (etiqueta.qtdEtiquetas <= 0)
        etiqueta.qtdEtiquetas = 1;
    try {
        for (int i = 0; i < etiqueta.qtdEtiquetas && !isInterruptionRequested(); ++i) {
            ++contador;
            if (!RegrasEtiqueta::numeroIsento(etiqueta.numeroCaixa) && (etiqueta.numeroCaixa.isEmpty() || contador > 1))
                etiqueta.numeroCaixa = gerarNumeroCaixa(*db_, etiqueta.idLinhaProducao, etiqueta.codigoFabricaCodBar);
            validouEtq = true;
            bool parar = false;
            etiquetaImpressa = false;
            if (etiqueta.imprimeTesteira) {
                // A second copy is recorded only when it reached the printer.
                std::unique_ptr<Transaction> tx;
                if (etiqueta.seta2ViaImpressa) {
                    tx = std::make_unique<Transaction>(*db_);
                    marcarSegundaVia(1);
                    Query q(*db_);
                    q.SQL << EtiquetaSql::registrarSegundaVia();
                    q.ParamByName(QStringLiteral("ID_LOTE_ENTRADA")).SetValue(etiqueta.idLoteEntrada);
                    q.ParamByName(QStringLiteral("ID_MOTIVO_SEGUNDA_VIA")).SetValue(etiqueta.idMotivoSegundaVia);
                    q.ParamByName(QStringLiteral("ESTACAO")).AsString(etiqueta.nomeTerminal);
                    q.ExecSQL();
                }
                bool impressa = false;
                parar = !imprimirEtiqueta(false, impressa);
                if (!parar && impressa)
                    parar = !imprimirEtiqueta(true, impressa);
                etiquetaImpressa = !parar && impressa;
                if (tx) {
                    if (etiquetaImpressa)
                        tx->Commit();
                    else
                        tx->Rollback();
                }
            }
            emit etiquetaProcessada(contador, etiqueta.numeroCaixa, etiqueta.imprimeTesteira && etiquetaImpressa);
            if (parar)
                break;
            if (validouEtq && (etiquetaImpressa || !etiqueta.imprimeTesteira))
                pauseFor(800);
        }
    } catch (const std::exception &e) {
        etiquetaImpressa = false;
        mostrarMensagem(exceptionMessage(e), 20, true);
    }
    db_.reset();
    FprocessoTerminado.storeRelease(1);
}
