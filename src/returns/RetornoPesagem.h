#pragma once
// Raw material going back to stock from an order: the label of a box that
// entered the order is read, what returns is weighed, and a new lot with its
// own box number is made for it, recorded against the order and the lot read.
// A return is undone with the lot it made, unless that lot was shipped or
// went into a weighing since.

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class Database;

/// The lot read, as it entered the order.
struct LoteLidoRetorno {
    double idLoteEntrada = 0;
    double sequencialProduto = 0;
    QString codigoProduto;
    QString descricao;
    QDate dataProducao, dataValidade;
    double idItemRecepcaoProduto = 0;
    double idIdioma = 0;         ///< the lot's language, else the plan's
    double idLayoutExp = 0;
    double idLinhaProducao = 0;
    QString descricaoLinha;
    QDate dataProgramacao;
    double pesoDesossa = 0;      ///< the weight with which the box entered the order
    double idTabelaPcpProducao = 0;
};

/// A code typed shorter than a label and of no known layout, completed to 16
/// characters: "R" and zeros before it, or after its leading "R"/"A".
QString completarCodigoCurto(const QString &codigo);

/// The lot of a box number weighed into the order; empty when none.
std::optional<LoteLidoRetorno> lerEtiquetaRetorno(Database &db, const QString &numeroCaixa, double idOrdemProducao);
/// The plan is running now (started or in production, not ended).
bool planoAtivo(Database &db, double idTabelaPcp);
/// Kilograms already returned of a lot read.
double pesoJaRetornado(Database &db, double idLoteEntrada);

struct Retorno {
    double idOrdemProducao = 0;
    LoteLidoRetorno lido;
    double peso = 0;             ///< net kilograms returned
    int pecas = 1;
    double tara = 0;
    QString nomeTerminal;
};

struct RetornoGravado {
    bool gravado = false;
    QString recusa;              ///< operator's text when refused (nothing written)
    double idEntradaDesossaRetorno = 0;
    double idLoteEntrada = 0;    ///< the new lot
    QString numeroCaixa;
};

/// Checks and records one return in one transaction; antesDeConfirmar runs
/// inside it (the new box's label): an exception from it rolls everything back.
RetornoGravado gravarRetorno(Database &db, const Retorno &retorno,
                             const std::function<void(const RetornoGravado &)> &antesDeConfirmar = {});

struct ResultadoEstornoRetorno {
    bool estornado = false;
    QString recusa;
};

/// Deletes a return with the lot it made, all or nothing.
ResultadoEstornoRetorno estornarRetorno(Database &db, double idEntradaDesossaRetorno, double codigoEmpresa);
