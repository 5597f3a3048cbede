#pragma once
// Label reading rules that need neither widgets nor the database: which kind
// of label a code is (by its first characters), whether its layout holds,
// where the dispatcher sends it, and how a box number is cut out of it.
// Every code that reaches a statement has passed through here first.

#include <QString>
#include <QStringList>
#include <optional>

/// The kind of a label, told by its first characters.
enum class TipoEtiqueta {
    Vazia,           ///< nothing but blanks or control characters
    Gancheira,       ///< "G" + hook-rack id
    Pallet,          ///< "P" + pallet id
    LoteAgrupado,    ///< "OP"/"RP" + 9-digit key + 8-digit product code
    Rastreabilidade, ///< "R" (not "RP") + 13-digit slaughter record + band + piece type
    Caixa,           ///< anything else: a box number at configured positions
};

/// Entry modes of the station (item index of the mode group).
enum ModoEntrada { ModoBalanca = 0, ModoManual = 1, ModoLeitor = 2, ModoLeitorBalanca = 3 };

/// A refused read: the text the operator sees, at that font size; `painel`
/// marks the message window's large single-text panel.
struct Recusa {
    QString mensagem;
    int fonte = 20;
    bool painel = false;
    bool caixaErro = false;  ///< shown in the station's error box instead of the message window
    bool operator==(const Recusa &) const = default;
};

/// Longest code any layout of the plant uses (the box number column holds 30).
inline constexpr int TAMANHO_MAXIMO_CODIGO = 60;
/// Length of a traceability label and of a lot-group label.
inline constexpr int TAMANHO_RASTREABILIDADE = 16;
inline constexpr int TAMANHO_LOTE_AGRUPADO = 19;

/// Removes leading and trailing blanks and control characters (as the
/// reader's trim did); inner characters are kept.
QString aparar(const QString &codigo);

/// The kind of an already trimmed code, by its first characters only.
TipoEtiqueta tipoEtiqueta(const QString &codigo);

/// The parts of a 16-position traceability label.
struct EtiquetaRastreabilidade {
    QString codigo;          ///< normalised: band as a digit
    qint64 idRegistroAbate = 0;
    int banda = 0;           ///< 0 none, 1 or 2
    int tipoPeca = 0;        ///< 1 to 3 for a piece; any digit for a quarter box (band 0)
    QString campoConsumo() const; ///< "A1".."B3": the slaughter record's flag of this piece
};

/// Band character of position 15 as a number: "A"/"1" → 1, "B"/"2" → 2, "0" → 0; -1 otherwise.
int bandaDoCaractere(QChar c);

/// True when position 15 of the code is a band (1, 2, "A", "B").
bool temBanda(const QString &codigo);

/// "A" → "1", "B" → "2" at position 15; any other code unchanged.
QString normalizarBanda(const QString &codigo);

/// Reads a traceability label, or says why it is not one. The messages are
/// those the traceability check gives for the same fault.
struct LeituraRastreabilidade {
    std::optional<EtiquetaRastreabilidade> etiqueta;
    std::optional<Recusa> recusa;
};
LeituraRastreabilidade lerEtiquetaRastreabilidade(const QString &codigo);

/// Hook-rack id of a "G" label (positions 2 to 16); nullopt when not a number.
std::optional<qint64> idGancheira(const QString &codigo);
/// Pallet id of a "P" label (positions 2 to the end); nullopt when not a number.
std::optional<qint64> idPallet(const QString &codigo);

/// The parts of a lot-group label.
struct EtiquetaLoteAgrupado {
    bool ordem = true;       ///< "OP": production order table; "RP": reception
    qint64 chave = 0;        ///< ID_TABELA_PCP or ID_RECEPCAO_PRODUTO
    qint64 codigoProduto = 0;
};
std::optional<EtiquetaLoteAgrupado> lerLoteAgrupado(const QString &codigo);
/// The lot-group label of a key and product ("OP000000123" + "00004567").
QString codigoLoteAgrupado(bool ordem, qint64 chave, qint64 codigoProduto);

/// What the recognition makes of a raw code before any statement runs.
struct PreVerificacao {
    TipoEtiqueta tipo = TipoEtiqueta::Vazia;
    QString codigo;                 ///< trimmed (traceability: band normalised)
    std::optional<Recusa> recusa;   ///< set when the layout does not hold
    bool aceita() const { return tipo != TipoEtiqueta::Vazia && !recusa; }
};
/// Trims, recognises and checks the layout of a code of any length and bytes.
/// An accepted code is a valid layout of its kind; a box code is printable
/// ASCII without blanks and at most TAMANHO_MAXIMO_CODIGO long.
PreVerificacao preVerificar(const QString &codigoBruto);

/// Where the dispatcher sends a recognised code.
enum class Rota { Gancheira, Pallet, LoteAgrupado, Caixa, Rastreabilidade, Recusada };

struct EntradaRoteamento {
    int modo = ModoLeitorBalanca;
    int versaoControleEstoque = 0;
    QString operacao;               ///< OPERACAO of the order table ("R" reprocessing)
};

struct Roteamento {
    Rota rota = Rota::Recusada;
    std::optional<Recusa> recusa;
};
/// Routing of the dispatcher, first match wins.
Roteamento rotear(const QString &codigo, const EntradaRoteamento &e);

/// The box number at `posicao` (1-based), `qtdDigitos` long; empty when the
/// code is too short to hold it or the layout is absent (qtdDigitos <= 0).
QString cortarNumeroCaixa(const QString &codigo, int posicao, int qtdDigitos);

/// A re-read of the label of the box just confirmed, on a stable scale,
/// must not start a new box.
bool releituraDaUltimaConfirmada(bool recusada, bool pesoEstavel, const QString &ultimoConfirmado,
                                 const QString &codigo);

/// The codes of one reader packet: a scanner that ends each code with a line
/// end may deliver two codes run together; each is a read of its own.
/// Blank pieces are dropped; a packet without line ends is one code.
QStringList separarCodigos(const QString &pacote);

/// Origin abbreviations joined by commas without blanks; one holding a
/// blank, a comma or a double quote is quoted, its inner quotes doubled.
QString juntarSiglas(const QStringList &siglas);

/// Messages shared by several checks.
namespace MensagensLeitura {
QString codigoInvalido();      ///< "Código de Barras Inválido!"
}
