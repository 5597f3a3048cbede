#pragma once
// Batch feeding of pallets, rail pallets, hook racks and lot groups: the batch
// in progress as one value (its boxes, how many are fed, the pass it is in),
// the sharing of a rail pallet's weight over its boxes, the boxes a weight
// taken from a lot group consumes, and the operators' texts of these
// readings. Nothing here touches the database or the screen.

#include "RegrasLeitura.h"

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
    double idGrupo = 0;              ///< lot group: the box's pallet ("OP") or reception ("RP")
};

/// A pallet, rail pallet or hook rack being read: the station keeps one of
/// these while the batch lasts and hands it to the confirmation and recording.
struct Batelada {
    enum class Tipo { Pallet, PalletTendal, Gancheira, LoteAgrupado };
    enum class Passo { Validando, Alimentando, AguardandoPeso };

    Tipo tipo = Tipo::Pallet;
    Passo passo = Passo::Validando;
    qint64 id = 0;                   ///< pallet or hook-rack id; a lot group's order table or reception
    bool recepcao = false;           ///< lot group of a reception ("RP"), else of an order table ("OP")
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

/// What a weight taken from a lot group consumes, in whole grams. A box that
/// weighs exactly the weight taken is consumed whole (the first such box);
/// otherwise the first boxes, in the group's order, that together cover it are
/// merged and split into a box of the weight taken and one of the remainder
/// (none when they cover it exactly). A weight of zero or less, or above the
/// group's total, is refused with its text before anything is written.
struct CoberturaLote {
    std::optional<Recusa> recusa;
    int caixaExata = -1;             ///< index of the box consumed whole; -1 when boxes are merged
    std::vector<int> caixas;         ///< indexes of the merged boxes, in order
    qint64 gramasTomados = 0;
    qint64 gramasSobra = 0;          ///< the remainder box; 0: no remainder box
    bool divide() const { return !recusa && caixaExata < 0; }
};
CoberturaLote cobrirPeso(const std::vector<CaixaBatelada> &caixas, double pesoTomado);

/// Kilograms to whole grams, to the nearest gram.
qint64 emGramas(double kg);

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
/// A hook rack undone whole: none of its boxes was recorded.
QString gancheiraNaoGravada(const QString &gancheira);
/// The box a batch refusal is about, on its own line under the refusal.
QString comCaixa(const QString &mensagem, const QString &numeroCaixa);
QString pesoMaiorQueZero();                                   ///< panel (20)
QString pesoMaiorQueGrupo();                                  ///< panel (16)
QString loteAgrupadoNaoEncontrado();                          ///< (20)
QString loteAgrupadoEsgotado();                               ///< (20)
QString informarProduto();                                    ///< warning box of the lot-group search
} // namespace MensagensAlimentacao
