#pragma once
// What a weighing screen works on, as the order list holds it at this moment.
// The list (TF_PesagemDesossa) builds it with Contexto(); screens that must see
// later changes (the current order moved, a refresh) ask the list again rather
// than keep an old copy.

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <stdexcept>

/// A field looked up by a name the statement does not return: a wrong name
/// is an error, never an empty value.
class CampoDesconhecido : public std::runtime_error {
public:
    CampoDesconhecido(const QString &campo, const char *origem)
        : std::runtime_error(("Campo desconhecido em " + QString::fromLatin1(origem) + ": " + campo).toStdString())
        , campo_(campo)
    {
    }
    const QString &campo() const { return campo_; }

private:
    QString campo_;
};

/// Field maps are keyed by field name in upper case ("ID_ORDEM_PRODUCAO"). A
/// statement that ran without a current row gives every field, null.
struct OrderContext {
    /// Current row of the order list (Q_PesagemDesossa); no fields when the
    /// list is closed.
    QVariantMap ordem;
    /// Current row of the line statement (Q_Linha).
    QVariantMap linha;
    /// Company parameters (Q_Parametros): CONTROLA_PRODUCAO_TERMINAL,
    /// RECLAS_PRODUTOS_ENTR_DESOSSA, LOCALIZA_MATERIA_PRIMA_DESOSSA, UTILIZA_CONTROLE_PARADAS.
    QVariantMap parametros;
    /// The station's parameter row (Q_Parametro_Balanca); empty when there is none.
    QVariantMap estacao;
    /// A station parameter row exists for this station and company.
    bool parametroBalanca = false;
    /// Decimals of the station's scale; 2 without a station row or when null.
    double numeroDecimais = 2;
    /// ID_PROCESSO of the selected process; 0 when the line has no stages.
    QVariant idProcesso;
    /// Production date (the list's date field).
    QDate dataProducao;
    QString nomeTerminal;   ///< station name, upper case
    QString aliasTerminal;  ///< NOME_ALIAS of the station row, empty without one
    bool usandoLocalProducao = false;
    /// The user's production local; -1 none, 0 production not recorded per local.
    int localProducao = 0;

    /// The field's value; CampoDesconhecido when the statement has no such field.
    QVariant valorOrdem(const QString &campo) const { return valor(ordem, campo, "ordem"); }
    QVariant valorLinha(const QString &campo) const { return valor(linha, campo, "linha"); }
    QVariant valorParametro(const QString &campo) const { return valor(parametros, campo, "parametros"); }
    QVariant valorEstacao(const QString &campo) const { return valor(estacao, campo, "estacao"); }

private:
    static QVariant valor(const QVariantMap &campos, const QString &campo, const char *origem)
    {
        const auto it = campos.constFind(campo.toUpper());
        if (it == campos.constEnd())
            throw CampoDesconhecido(campo, origem);
        return *it;
    }
};
