/*
 * Paints the first label of a ZPL text into an image. renderizar walks the text from caret to
 * caret and gathers origin, font, barcode and data settings in one Estado. A graphic box is
 * painted as soon as it is met, while text and barcodes wait for ^FS, when desenharCampo draws the
 * field and clears what belongs to that field alone. Barcodes come from simbolo as ready images.
 * Apart from the drawing, the text of the last label is kept in a global that is read and written
 * under a mutex.
 */
#include "PreviewZPL.h"

#include <QFont>
#include <QMutex>
#include <QPainter>
#include <QStringList>

#include <zint.h>

#include <memory>

namespace PreviewZPL {

namespace {

// Guards g_ultimaEtiqueta: one thread may store a label while another reads it, so both accessors
// hold the lock for the whole copy.
QMutex g_ultima;
QByteArray g_ultimaEtiqueta;

enum class Codigo { Nenhum, Code128, Ean13, QR };

// Mixes two lifetimes. Origin, label home, font, ^BY values and QR magnification last until
// another command changes them; barcode choice, its height and text flag, field block size, hex
// flag, reverse flag and data are reset by desenharCampo.
struct Estado {
    int lhX = 0, lhY = 0;
    int x = 0, y = 0;
    bool baseline = false;     // ^FT places the baseline, ^FO the top
    // A width of 0 leaves the font at its natural proportions.
    int fonteAlt = 30, fonteLarg = 0;
    int fbLargura = 0, fbLinhas = 1;
    QChar fbAlinha = u'L';
    bool hex = false;
    QChar indicador = u'_';
    int byModulo = 2;
    int byAltura = 10;
    Codigo codigo = Codigo::Nenhum;
    // 0 means the barcode command gave no height, so byAltura from ^BY applies.
    int codAltura = 0;
    bool codTexto = true;
    int qrMag = 2;
    QByteArray dados;
    bool temDados = false;
    bool reverso = false;
};

// Gives padrao for a parameter that is absent, blank or not a whole number: with "50,,3", index 1
// yields the default. Negative numbers pass through, so callers set their own lower limits.
int numero(const QStringList &p, int i, int padrao)
{
    if (i >= p.size())
        return padrao;
    bool ok = false;
    const int v = p[i].trimmed().toInt(&ok);
    return ok ? v : padrao;
}

QByteArray desfazerHex(const QByteArray &d, char ind)
{
    QByteArray out;
    for (qsizetype i = 0; i < d.size(); ++i) {
        // Two characters must follow the indicator. "_5E" becomes the single byte 0x5E; an
        // indicator cut short or followed by non-hex text is kept as ordinary data.
        if (d[i] == ind && i + 2 < d.size()) {
            bool ok = false;
            const int b = d.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(b);
                i += 2;
                continue;
            }
        }
        out += d[i];
    }
    return out;
}

QImage simbolo(Codigo c, const QByteArray &dados, int modulo, int altura)
{
    // The deleter releases the symbol on each return path, including the failed encodings.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> s(ZBarcode_Create(), ZBarcode_Delete);
    if (!s)
        return {};
    s->symbology = c == Codigo::Code128 ? BARCODE_CODE128 : c == Codigo::Ean13 ? BARCODE_EANX : BARCODE_QRCODE;
    s->show_hrt = 0;
    // At scale 1 zint draws a module two pixels wide, so half the module width gives one pixel per
    // dot: module 3 gives scale 1.5.
    s->scale = float(qMax(1, modulo)) / 2.0f;
    // zint counts height in modules, not pixels: 100 dots at module 2 are 50 modules.
    if (c != Codigo::QR)
        s->height = float(qMax(1, altura)) / float(qMax(1, modulo));
    QByteArray d = dados;
    // Twelve digits go in and zint works out the thirteenth, so a check digit already in the data
    // is dropped.
    if (c == Codigo::Ean13)
        d = d.left(12);
    // Results below ZINT_ERROR are warnings and still leave a usable bitmap. On an error the
    // caller gets a null image and draws nothing.
    if (ZBarcode_Encode_and_Buffer(s.get(), reinterpret_cast<const unsigned char *>(d.constData()), int(d.size()), 0) >= ZINT_ERROR)
        return {};
    // The image only borrows the symbol's buffer, so copy() must run before the symbol is freed.
    // The row length is passed because these rows are packed, while QImage would otherwise expect
    // 32-bit alignment.
    QImage img(reinterpret_cast<const uchar *>(s->bitmap), s->bitmap_width, s->bitmap_height, s->bitmap_width * 3,
               QImage::Format_RGB888);
    return img.copy();
}

void desenharCampo(QPainter &p, Estado &e)
{
    const QByteArray bruto = e.hex ? desfazerHex(e.dados, char(e.indicador.unicode())) : e.dados;
    const int x = e.lhX + e.x;
    const int y = e.lhY + e.y;
    if (e.codigo != Codigo::Nenhum) {
        QByteArray d = bruto;
        // QR field data starts with two option characters and a comma, which are not part of the
        // content: "QA,123" is encoded as "123".
        if (e.codigo == Codigo::QR && d.size() > 3 && d[2] == ',')
            d = d.mid(3);
        const int altura = e.codAltura > 0 ? e.codAltura : e.byAltura;
        const QImage img = simbolo(e.codigo, d, e.codigo == Codigo::QR ? e.qrMag : e.byModulo, altura);
        if (!img.isNull()) {
            const int topo = e.baseline ? y - img.height() : y;
            p.drawImage(x, topo, img);
            if (e.codTexto && e.codigo != Codigo::QR) {
                QFont f(QStringLiteral("DejaVu Sans Mono"));
                f.setPixelSize(qMax(10, e.byModulo * 9));
                p.setFont(f);
                p.setPen(Qt::black);
                p.drawText(QRect(x, topo + img.height() + 2, img.width(), f.pixelSize() + 4), Qt::AlignHCenter,
                           QString::fromLatin1(d));
            }
        }
    } else {
        const QString texto = QString::fromUtf8(bruto);
        QFont f(QStringLiteral("DejaVu Sans Condensed"));
        f.setPixelSize(qMax(6, e.fonteAlt));
        f.setBold(true);
        // Stretch is a percentage of the normal width: height 30 with width 15 gives 50. The
        // bounds keep extreme ratios drawable.
        if (e.fonteLarg > 0 && e.fonteAlt > 0)
            f.setStretch(qBound(25, e.fonteLarg * 100 / e.fonteAlt, 400));
        p.setFont(f);
        p.setPen(e.reverso ? Qt::white : Qt::black);
        if (e.fbLargura > 0) {
            // The box is sized from the declared line count, so two lines of 30 dots give 64; with
            // ^FT the box ends at y.
            const int h = e.fonteAlt * qMax(1, e.fbLinhas) + 4;
            const int topo = e.baseline ? y - h : y;
            const Qt::Alignment al = e.fbAlinha == u'C' ? Qt::AlignHCenter : e.fbAlinha == u'R' ? Qt::AlignRight : Qt::AlignLeft;
            p.drawText(QRect(x, topo, e.fbLargura, h), al | Qt::AlignTop | Qt::TextWordWrap, texto);
        } else if (e.baseline) {
            p.drawText(QPoint(x, y), texto);
        } else {
            // Qt places text by its baseline, while ^FO gives the top, hence the added ascent.
            p.drawText(QPoint(x, y + p.fontMetrics().ascent()), texto);
        }
    }
    // Without this reset, a text field after a barcode would be drawn as a barcode too.
    e.codigo = Codigo::Nenhum;
    e.codAltura = 0;
    e.codTexto = true;
    e.hex = false;
    e.fbLargura = 0;
    e.fbLinhas = 1;
    e.temDados = false;
    e.reverso = false;
    e.dados.clear();
}

} // namespace

// dpi only sets the default size, 812 x 1218 dots at 203; coordinates in the ZPL are already dots
// and are not scaled. An unreadable or tiny ^PW or ^LL ends up as 50.
QImage renderizar(const QByteArray &zpl, int dpi)
{
    // Label size first: ^PW and ^LL may come anywhere in the format.
    int largura = 4 * dpi, comprimento = 6 * dpi;
    {
        const qsizetype pw = zpl.indexOf("^PW");
        if (pw >= 0)
            largura = qMax(50, zpl.mid(pw + 3, 6).split('^').first().toInt());
        const qsizetype ll = zpl.indexOf("^LL");
        if (ll >= 0)
            comprimento = qMax(50, zpl.mid(ll + 3, 6).split('^').first().toInt());
    }
    QImage img(largura, comprimento, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);

    Estado e;
    const qsizetype inicio = zpl.indexOf("^XA");
    qsizetype i = inicio < 0 ? 0 : inicio + 3;
    while (i < zpl.size()) {
        const qsizetype cmd = zpl.indexOf('^', i);
        if (cmd < 0 || cmd + 2 >= zpl.size() + 1)
            break;
        const qsizetype prox = zpl.indexOf('^', cmd + 1);
        // A command's body runs to the next caret, so a caret inside field data has to arrive as a
        // hex escape.
        const QByteArray corpo = zpl.mid(cmd + 1, (prox < 0 ? zpl.size() : prox) - cmd - 1);
        i = prox < 0 ? zpl.size() : prox;
        const QByteArray nome = corpo.left(2).toUpper();
        if (nome == "XZ")
            break;
        // Tested before the two-letter names because the font letter follows the A directly:
        // "A0N,30,20" has height at index 1 and width at index 2.
        if (corpo.startsWith('A') || corpo.startsWith('a')) {
            // ^Afo,h,w: font, orientation, height, width
            const QStringList ps = QString::fromLatin1(corpo.mid(1)).split(u',');
            e.fonteAlt = numero(ps, 1, e.fonteAlt);
            e.fonteLarg = numero(ps, 2, 0);
            continue;
        }
        const QStringList ps = QString::fromLatin1(corpo.mid(2)).split(u',');
        if (nome == "LH") {
            e.lhX = numero(ps, 0, 0);
            e.lhY = numero(ps, 1, 0);
        } else if (nome == "FO" || nome == "FT") {
            e.x = numero(ps, 0, 0);
            e.y = numero(ps, 1, 0);
            e.baseline = nome == "FT";
        } else if (nome == "CF") {
            e.fonteAlt = numero(ps, 1, e.fonteAlt);
            e.fonteLarg = numero(ps, 2, 0);
        } else if (nome == "FB") {
            e.fbLargura = numero(ps, 0, 0);
            e.fbLinhas = numero(ps, 1, 1);
            e.fbAlinha = ps.size() > 3 && !ps[3].isEmpty() ? ps[3].at(0).toUpper() : QChar(u'L');
        } else if (nome == "FH") {
            e.hex = true;
            e.indicador = corpo.size() > 2 ? QChar(corpo[2]) : QChar(u'_');
        } else if (nome == "FR") {
            e.reverso = true;
        } else if (nome == "BY") {
            e.byModulo = numero(ps, 0, e.byModulo);
            e.byAltura = numero(ps, 2, e.byAltura);
        } else if (nome == "BC") {
            e.codigo = Codigo::Code128;
            e.codAltura = numero(ps, 1, 0);
            e.codTexto = !(ps.size() > 2 && ps[2].trimmed().toUpper() == u"N");
        } else if (nome == "BE") {
            e.codigo = Codigo::Ean13;
            e.codAltura = numero(ps, 1, 0);
            e.codTexto = !(ps.size() > 2 && ps[2].trimmed().toUpper() == u"N");
        } else if (nome == "BQ") {
            e.codigo = Codigo::QR;
            e.qrMag = numero(ps, 2, 2);
        } else if (nome == "FD" || nome == "FV") {
            // Taken from the raw body, not from ps, so commas in the data survive.
            e.dados = corpo.mid(2);
            e.temDados = true;
        } else if (nome == "GB") {
            // Thickness comes first because it is the minimum for both sides: "200,0,4" becomes a
            // filled bar 200 by 4, while "100,50,3" is drawn as four edges.
            const int t = qMax(1, numero(ps, 2, 1));
            const int w = qMax(t, numero(ps, 0, 1));
            const int h = qMax(t, numero(ps, 1, 1));
            const QColor cor = ps.size() > 3 && ps[3].trimmed().toUpper() == u"W" ? Qt::white : Qt::black;
            const QRect r(e.lhX + e.x, e.lhY + e.y, w, h);
            if (t * 2 >= qMin(w, h)) {
                p.fillRect(r, cor);
            } else {
                p.fillRect(QRect(r.left(), r.top(), w, t), cor);
                // QRect::bottom() is the last row inside the box, hence the + 1: top 0, height 50
                // and thickness 3 cover rows 47 to 49.
                p.fillRect(QRect(r.left(), r.bottom() - t + 1, w, t), cor);
                p.fillRect(QRect(r.left(), r.top(), t, h), cor);
                p.fillRect(QRect(r.right() - t + 1, r.top(), t, h), cor);
            }
        } else if (nome == "FS") {
            if (e.temDados)
                desenharCampo(p, e);
            else
                e.codigo = Codigo::Nenhum;
        }
    }
    p.end();
    return img;
}

QByteArray ultimaEtiqueta()
{
    QMutexLocker l(&g_ultima);
    return g_ultimaEtiqueta;
}

void registrarUltimaEtiqueta(const QByteArray &zpl)
{
    QMutexLocker l(&g_ultima);
    g_ultimaEtiqueta = zpl;
}

} // namespace PreviewZPL
