#pragma once
// Rules of a box confirmation that need neither widgets nor the database:
// how many pieces, what each weighs, the product's weight window, whether the
// piece weight passes, whether anything may be recorded at all.
//
// Weights are kept in whole grams while they are split, so the pieces of a box
// always add up to the box weight exactly.

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

/// Entry modes of the station, as the mode selector's index.
enum class FormaEntrada { Balanca = 0, Manual = 1, Leitor = 2, LeitorBalanca = 3, Nenhuma = -1 };

/// Stored value of a mode ("B", "M", "L", "A"); "B" for none.
QString ValorFormaEntrada(FormaEntrada forma);

/// Pieces of the box: the hook rack's count when it is on; in manual mode with
/// the quantity panel shown the manual quantity truncated (1 when <= 0); else 1.
int PecasDaCaixa(bool gancheira, int qtdGancheira, FormaEntrada forma, bool painelQtdManual, double qtdManual);

/// Weight in grams, rounded to the nearest gram (halves to even).
qint64 EmGramas(double kg);

/// The box weight split into pieces: each the box weight / pieces rounded to the
/// gram (halves to even), the last one taking what remains.
std::vector<double> PesosDasPecas(double pesoCaixa, int pecas);

struct LimitesPeso {
    double pesoMedio = 0;  ///< PESO_BRUTO of the product
    double minimo = 0;     ///< limite_peso_minimo percent of the average
    double maximo = 0;     ///< average plus limite_peso_maximo percent of it
};

LimitesPeso CalculaLimites(double pesoMedioProduto, double limitePesoMinimo, double limitePesoMaximo);

enum class VerificacaoPeso { Isenta, Dentro, AbaixoMinimo, AcimaMaximo };

/// Manual and reader modes and hook racks of other than one piece are exempt;
/// the scale modes compare the piece weight with the window, to the gram.
VerificacaoPeso VerificaPeso(FormaEntrada forma, bool gancheira, int qtdGancheira, double pesoPeca,
                             const LimitesPeso &limites);

/// The operator's text for a weight outside the window (empty when it passes).
QString TextoPesoInvalido(VerificacaoPeso v, double pesoPeca, const LimitesPeso &limites);

/// "##,##0.00" with "." as decimal and "," as group separator.
QString FormataPeso2(double valor);

/// Log text of a confirmation (at most 250 characters).
QString MensagemPesagem(double idPesagem, double numero, double pesoPeca, bool pesoInvalido);

/// What the gate looks at before recording.
struct EstadoGate {
    bool novaPesagem = false;     ///< a new reading armed the box (Nova_Pesagem)
    bool pesagemManual = false;   ///< ChkPesagemManual
    bool permiteGravar = false;
    bool caixaPronta = false;
    double pesoCaixa = 0;         ///< Peso_Gravar
    int pecas = 1;
};

/// True when the box may be recorded: armed (or manual), allowed, ready, and every
/// piece weighs more than zero.
bool PodeGravar(const EstadoGate &g);

/// The order has no pieces left for this box (only when the plant enforces it).
bool QuantidadeEsgotada(double qtdeRestanteProduto, double restantes, const QString &origem, int pecas,
                        int exigeProdutoMateriaPrimaOp, int versaoControleEstoque);

/// Whole numbers print without decimals, others with the digits they have.
QString TextoNumero(double v);

/// What the yield control looks at for one piece of a box.
struct PecaRendimento {
    bool utilizaRendimento = false;
    FormaEntrada forma = FormaEntrada::Balanca;
    int tipoPeca = 0;                ///< the label's piece type (0: none)
    bool produtoDaReferencia = false; ///< the product is raw material of the family of that piece type
    double idFamilia = 0;            ///< the order's family (0: none)
    QString operacao;                ///< the order's OPERACAO
    QString formaMovimentacao;       ///< the product's movement form
    bool caixaComItemTabela = false; ///< the label's box comes from a production-table item
    bool produtoDaFamilia = false;   ///< the product is raw material of the order's family
    QString codigoProduto, descricaoProduto, descFamilia;
};

/// A piece the yield control does not take: the text, its font and window,
/// and whether the lot edit takes the focus (the family refusal).
struct RecusaRendimento {
    QString texto;
    int fonte = 14;
    bool focarLote = false;
    bool alerta = true;   ///< the weighing alert form; false: the message dialog
};

/// The yield control of one piece: a traced piece in "Leitor e Balança" must be
/// raw material of the family of its piece type (hindquarter 1, "PA" 2 or 9,
/// forequarter 3); any other piece of an order with a family, not reprocessing,
/// not moved by label and not from a production-table box, raw material of
/// that family. Nothing is checked without yield control.
std::optional<RecusaRendimento> VerificaRendimentoPeca(const PecaRendimento &p);

/// The piece's own species refused by the lot rules (a hook rack read label by label).
QString TextoLoteEspecieNaoPermitido(const QString &especie);
