#pragma once
// Batch feeding of pallets, rail pallets and hook racks: the batch in progress
// as one value (its boxes, how many are fed, the pass it is in), the sharing of
// a rail pallet's weight over its boxes, and the operators' texts of these
// readings. Nothing here touches the database or the screen.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

/// One box of a batch, as the pallet query gives it.
struct CaixaBatelada {
    double idLoteEntrada = 0;
    double sequencialProduto = 0;
    QString numeroCaixa;
    QString codigoProduto;
    double peso = 0;
    /// The product may enter the order's family (always, without yield control).
    bool daFamilia = true;
};

/// A pallet, rail pallet or hook rack being read: the station keeps one of
/// these while the batch lasts and hands it to the confirmation and recording.
struct Batelada {
    enum class Tipo { Pallet, PalletTendal, Gancheira };
    enum class Passo { Validando, Alimentando, AguardandoPeso };

    Tipo tipo = Tipo::Pallet;
    Passo passo = Passo::Validando;
    qint64 id = 0;                   ///< pallet or hook-rack id
    std::vector<CaixaBatelada> caixas;
    double pesoTotal = 0;            ///< sum of the boxes' label weights (rail pallet)
    int alimentadas = 0;             ///< boxes past the check so far

    int total() const { return int(caixas.size()); }
    int restantes() const { return total() - alimentadas; }
    bool pallet() const { return tipo == Tipo::Pallet || tipo == Tipo::PalletTendal; }
    /// "n de N" for the progress panel.
    QString progresso() const;
    /// Products outside the order's family, each once, in box order, joined by ", ".
    QString produtosForaDaFamilia() const;
};

/// A rail pallet's scale weight shared over its boxes in proportion to their
/// label weights, each share rounded to the gram (halfway to even); the last
/// box takes what is left, so the shares add up to `pesoBalanca` exactly.
/// Empty when there is no box; all zero when the label weights add to zero.
std::vector<double> repartirPeso(const std::vector<double> &pesosCaixas, double pesoBalanca);

namespace MensagensAlimentacao {
QString palletNaoEncontrado(const QString &idTexto);          ///< (16)
QString palletTendalNaoEncontrado();                          ///< (20)
QString produtosForaDaFamilia(const QString &produtos, const QString &descFamilia); ///< (27)
QString ignorarPesagemPallet();                               ///< (20)
QString leitorParaPallet();                                   ///< (20)
QString gancheiraNaoEncontrada();                             ///< (20)
QString gancheiraDesmontada(const QDateTime &quando, const QString &usuario); ///< (18)
/// A box of a batch the confirmation let pass without recording it.
QString caixaNaoGravada(const QString &numeroCaixa);
/// The error box's text after an unexpected error inside a batch.
QString problemasAoConfirmar(const QString &erro);
/// The box a batch refusal is about, on its own line under the refusal.
QString comCaixa(const QString &mensagem, const QString &numeroCaixa);
} // namespace MensagensAlimentacao
