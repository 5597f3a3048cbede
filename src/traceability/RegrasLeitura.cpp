/*
 * Turns a raw reader code into a checked label and then into a route, using only its text and the
 * station settings passed in. preVerificar trims the code, finds its kind and tests the layout
 * with the parser for that kind; rotear expects the resulting code, since it looks at the first
 * characters without trimming or checking the layout again. Parsers report failure through an
 * empty optional or a refusal, and nothing is stored between calls.
 */
#include "RegrasLeitura.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {
// Supplies tr() to functions outside any QObject; its name is the context under which translations
// are looked up.
struct RegrasLeitura {
    Q_DECLARE_TR_FUNCTIONS(RegrasLeitura)
};

// QChar::isDigit would also accept digits of other scripts, which must not pass as part of a
// label.
bool digitoAscii(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool somenteDigitosAscii(QStringView s)
{
    // An empty text counts as not numeric, so a label with a prefix and no id is refused instead
    // of being read as id 0.
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!digitoAscii(c))
            return false;
    return true;
}

// Ids are numeric(15): at most 15 digits, so the value always fits.
std::optional<qint64> numeroId(QStringView s)
{
    if (!somenteDigitosAscii(s) || s.size() > 15)
        return std::nullopt;
    return s.toLongLong();
}

Recusa invalido()
{
    return {MensagensLeitura::codigoInvalido(), 24, true};
}
} // namespace

QString MensagensLeitura::codigoInvalido()
{
    return RegrasLeitura::tr("Código de Barras Inválido!");
}

// Cuts at code 0x20 and below only, so a no-break space stays in the text and is left for the
// printable test of preVerificar to refuse. A code made up of blanks ends with both indexes equal
// and gives an empty string.
QString aparar(const QString &codigo)
{
    qsizetype ini = 0, fim = codigo.size();
    while (ini < fim && codigo.at(ini).unicode() <= 0x20)
        ++ini;
    while (fim > ini && codigo.at(fim - 1).unicode() <= 0x20)
        --fim;
    return codigo.mid(ini, fim - ini);
}

TipoEtiqueta tipoEtiqueta(const QString &codigo)
{
    if (codigo.isEmpty())
        return TipoEtiqueta::Vazia;
    // The two-letter prefixes must come before the switch: otherwise "RP" would be taken for a
    // traceability label and "OP" for a box. The comparison is case-sensitive.
    if (codigo.startsWith(QLatin1String("OP")) || codigo.startsWith(QLatin1String("RP")))
        return TipoEtiqueta::LoteAgrupado;
    switch (codigo.at(0).unicode()) {
    case 'G':
        return TipoEtiqueta::Gancheira;
    case 'P':
        return TipoEtiqueta::Pallet;
    case 'R':
        return TipoEtiqueta::Rastreabilidade;
    default:
        return TipoEtiqueta::Caixa;
    }
}

// Band 2 and piece 3 give "B3"; a band other than 2 gives the letter A.
QString EtiquetaRastreabilidade::campoConsumo() const
{
    return (banda == 2 ? QStringLiteral("B") : QStringLiteral("A")) + QString::number(tipoPeca);
}

// Keeps "no band" (0) apart from "not a band character" (-1), because the traceability parser
// accepts the first and refuses the second.
int bandaDoCaractere(QChar c)
{
    switch (c.unicode()) {
    case 'A':
    case '1':
        return 1;
    case 'B':
    case '2':
        return 2;
    case '0':
        return 0;
    default:
        return -1;
    }
}

bool temBanda(const QString &codigo)
{
    // Position 15 is index 14; the length is tested first so that the index exists.
    return codigo.size() >= 15 && bandaDoCaractere(codigo.at(14)) > 0;
}

QString normalizarBanda(const QString &codigo)
{
    if (codigo.size() < 15)
        return codigo;
    QString out = codigo;
    if (out.at(14) == QLatin1Char('A'))
        out[14] = QLatin1Char('1');
    else if (out.at(14) == QLatin1Char('B'))
        out[14] = QLatin1Char('2');
    return out;
}

// Checks length and prefix first, since the fixed indexes below depend on them, then record, band
// and piece; the first fault decides the message. "R0000000012345B3" becomes "R000000001234523"
// with record 12345, band 2 and piece 3. Exactly one of the two result fields is set.
LeituraRastreabilidade lerEtiquetaRastreabilidade(const QString &codigoDado)
{
    const QString codigo = normalizarBanda(codigoDado);
    LeituraRastreabilidade r;
    if (codigo.size() != TAMANHO_RASTREABILIDADE || codigo.at(0) != QLatin1Char('R')
        || codigo.startsWith(QLatin1String("RP"))) {
        r.recusa = Recusa{RegrasLeitura::tr("Etiqueta inválida!"), 27, false};
        return r;
    }
    const QStringView registro = QStringView(codigo).mid(1, 13);
    std::optional<qint64> idRegistro;
    if (registro.size() == 13 && somenteDigitosAscii(registro))
        idRegistro = registro.toLongLong();
    if (!idRegistro) {
        r.recusa = Recusa{RegrasLeitura::tr("Registro Abate(%1) Inválido!").arg(registro.toString()), 20, true};
        return r;
    }
    const QChar cBanda = codigo.at(14);
    const int banda = bandaDoCaractere(cBanda);
    if (banda < 0) {
        r.recusa = Recusa{RegrasLeitura::tr("Código de Barras com Banda (%1) Inválida!").arg(cBanda), 23, true};
        return r;
    }
    const QChar cPeca = codigo.at(15);
    // Piece 0 is accepted only together with band 0; a label with a band needs a piece from 1 to
    // 3.
    const int minimo = banda == 0 ? 0 : 1;
    if (!digitoAscii(cPeca) || cPeca.digitValue() < minimo || cPeca.digitValue() > 3) {
        r.recusa = Recusa{RegrasLeitura::tr("Código de Barras com Origem (%1) Inválida!").arg(cPeca), 23, true};
        return r;
    }
    r.etiqueta = EtiquetaRastreabilidade{codigo, *idRegistro, banda, cPeca.digitValue()};
    return r;
}

std::optional<qint64> idGancheira(const QString &codigo)
{
    if (codigo.size() < 2 || codigo.size() > 16 || codigo.at(0) != QLatin1Char('G'))
        return std::nullopt;
    // The view points into the temporary string returned by aparar, which lives until this full
    // expression ends; keeping the view in a variable would leave it dangling.
    return numeroId(QStringView(aparar(codigo.mid(1, 15))));
}

std::optional<qint64> idPallet(const QString &codigo)
{
    if (codigo.size() < 2 || codigo.at(0) != QLatin1Char('P'))
        return std::nullopt;
    // The rest of the code goes to numeroId uncut, so more than 15 digits, or any other character,
    // gives no id.
    return numeroId(QStringView(codigo).mid(1));
}

std::optional<EtiquetaLoteAgrupado> lerLoteAgrupado(const QString &codigo)
{
    if (codigo.size() != TAMANHO_LOTE_AGRUPADO)
        return std::nullopt;
    const bool ordem = codigo.startsWith(QLatin1String("OP"));
    if (!ordem && !codigo.startsWith(QLatin1String("RP")))
        return std::nullopt;
    const QStringView v(codigo);
    // Checking all 17 digits at once lets both conversions below run without a test of their own.
    // "RP00000004500000012" gives key 45 and product 12.
    if (!somenteDigitosAscii(v.mid(2)))
        return std::nullopt;
    return EtiquetaLoteAgrupado{ordem, v.mid(2, 9).toLongLong(), v.mid(11, 8).toLongLong()};
}

// Pads with zeros to the widths lerLoteAgrupado reads, so keys up to 9 digits and products up to 8
// can be read back. Padding does not shorten a longer number: the label then exceeds 19 characters
// and the parser refuses it.
QString codigoLoteAgrupado(bool ordem, qint64 chave, qint64 codigoProduto)
{
    return (ordem ? QStringLiteral("OP") : QStringLiteral("RP"))
           + QStringLiteral("%1").arg(chave, 9, 10, QLatin1Char('0'))
           + QStringLiteral("%1").arg(codigoProduto, 8, 10, QLatin1Char('0'));
}

PreVerificacao preVerificar(const QString &codigoBruto)
{
    PreVerificacao p;
    p.codigo = aparar(codigoBruto);
    p.tipo = tipoEtiqueta(p.codigo);
    // An empty read leaves without a refusal text; aceita() still answers false because of the
    // kind.
    if (p.tipo == TipoEtiqueta::Vazia)
        return p;
    // Only printable ASCII without blanks belongs to any layout; anything else
    // (a scanner's junk, two codes run together with a separator) is refused whole.
    bool imprimivel = p.codigo.size() <= TAMANHO_MAXIMO_CODIGO;
    // The flag starts from the length test, so an overlong code is refused without being scanned;
    // the loop also stops at the first bad character.
    for (qsizetype i = 0; imprimivel && i < p.codigo.size(); ++i) {
        const ushort u = p.codigo.at(i).unicode();
        imprimivel = u > 0x20 && u < 0x7F;
    }
    if (!imprimivel) {
        p.recusa = invalido();
        return p;
    }
    switch (p.tipo) {
    case TipoEtiqueta::Gancheira:
        if (!idGancheira(p.codigo))
            p.recusa = invalido();
        break;
    case TipoEtiqueta::Pallet:
        if (!idPallet(p.codigo))
            p.recusa = invalido();
        break;
    case TipoEtiqueta::LoteAgrupado:
        if (!lerLoteAgrupado(p.codigo))
            p.recusa = invalido();
        break;
    case TipoEtiqueta::Rastreabilidade: {
        const auto r = lerEtiquetaRastreabilidade(p.codigo);
        // The traceability parser's own refusal is kept because it names the faulty part. On
        // success the code is replaced by the one with a numeric band, so later steps see a single
        // spelling.
        if (r.recusa)
            p.recusa = r.recusa;
        else
            p.codigo = r.etiqueta->codigo;
        break;
    }
    // A box code has no layout of its own to test here; its number is cut out by configured
    // positions in cortarNumeroCaixa.
    default:
        break;
    }
    return p;
}

Roteamento rotear(const QString &codigo, const EntradaRoteamento &e)
{
    const auto recusa = [](const QString &m) { return Roteamento{Rota::Recusada, Recusa{m, 20, false}}; };
    switch (tipoEtiqueta(codigo)) {
    case TipoEtiqueta::Vazia:
        // Refused with no message, so a caller must not assume that a refused route carries a
        // text.
        return {Rota::Recusada, std::nullopt};
    case TipoEtiqueta::Gancheira:
        if (e.modo == ModoLeitor)
            return {Rota::Gancheira, std::nullopt};
        return recusa(RegrasLeitura::tr("É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! "));
    case TipoEtiqueta::Pallet:
        return {Rota::Pallet, std::nullopt};
    case TipoEtiqueta::LoteAgrupado:
        if (e.modo == ModoLeitorBalanca)
            return {Rota::LoteAgrupado, std::nullopt};
        return recusa(RegrasLeitura::tr("É Necessário informar a Forma de Entrada Leitor e Balança para a leitura de Produtos Agrupados por Lote! "));
    default:
        break;
    }
    // Prefixes G, P, OP and RP have returned by now, so a leading R here means a traceability
    // label.
    const bool r = codigo.startsWith(QLatin1Char('R'));
    // Version 1 decides by the label alone, ignoring mode and operation, so this test has to
    // precede the ones that look at them.
    if (e.versaoControleEstoque == 1)
        return {r && temBanda(codigo) ? Rota::Rastreabilidade : Rota::Caixa, std::nullopt};
    if (e.modo == ModoLeitor || e.operacao == QLatin1String("R"))
        return {Rota::Caixa, std::nullopt};
    if (e.modo == ModoLeitorBalanca) {
        // In this mode an R label with "0" at position 15 goes to the box route, as does any code
        // without the R.
        const bool semBanda = codigo.size() >= 15 && codigo.at(14) == QLatin1Char('0');
        return {!r || semBanda ? Rota::Caixa : Rota::Rastreabilidade, std::nullopt};
    }
    // Reached in the scale and manual modes outside reprocessing, where even a code without the R
    // takes this route.
    return {Rota::Rastreabilidade, std::nullopt};
}

QString cortarNumeroCaixa(const QString &codigo, int posicao, int qtdDigitos)
{
    if (qtdDigitos <= 0 || posicao < 1 || posicao > codigo.size())
        return {};
    // The configured position counts from 1 and mid counts from 0: position 4 with 5 digits in
    // "ABC12345" gives "12345".
    return codigo.mid(posicao - 1, qtdDigitos);
}

bool releituraDaUltimaConfirmada(bool recusada, bool pesoEstavel, const QString &ultimoConfirmado,
                                 const QString &codigo)
{
    // The empty test matters before the first confirmation, when an empty last code would equal an
    // empty read.
    return !recusada && pesoEstavel && !codigo.isEmpty() && ultimoConfirmado == codigo;
}

QStringList separarCodigos(const QString &pacote)
{
    QStringList out;
    // A run of line ends counts as one separator, so "A\r\nB\r\n" gives A and B. Trimming only
    // decides whether a piece is blank; pieces are passed on untrimmed.
    for (const QString &parte : pacote.split(QRegularExpression(QStringLiteral("[\\r\\n]+"))))
        if (!aparar(parte).isEmpty())
            out << parte;
    // A packet with nothing but blanks is returned whole, so the list has at least one entry.
    if (out.isEmpty())
        out << pacote;
    return out;
}

QString juntarSiglas(const QStringList &siglas)
{
    QStringList out;
    for (const QString &s : siglas) {
        // Quoting keeps a separator inside an abbreviation from splitting it: X and Y,Z become
        // X,"Y,Z". The replacement works on a copy because replace changes the string in place.
        if (s.contains(QLatin1Char(' ')) || s.contains(QLatin1Char(',')) || s.contains(QLatin1Char('"')))
            out << QLatin1Char('"') + QString(s).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
        else
            out << s;
    }
    return out.join(QLatin1Char(','));
}
