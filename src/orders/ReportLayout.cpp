/*
 * Lays out a banded report in two passes and paints it. The first pass flattens the bands into
 * rows, measures them in device pixels and gives each a page number, so the total is known before
 * the first footer is painted. The second walks the same rows page by page, adding up the same
 * heights. Fonts come from one helper and are measured against the printer, so that measured and
 * drawn text agree.
 */
#include "ReportLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <vector>

namespace {
const char *const kFamily = "DejaVu Sans";
// The header is drawn at fixed offsets inside these 36 mm: field rows start at 11 mm and are 5 mm
// high, and the rule sits at 34 mm, so four rows (eight fields) fit above it.
constexpr double kHeaderMm = 36;
constexpr double kFooterMm = 9;
constexpr double kRowPaddingMm = 0.8;

QFont reportFont(double points, bool bold)
{
    QFont f(QString::fromLatin1(kFamily));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

struct Row {
    const ReportBand *band = nullptr;
    bool first = true;   // carries the band's items
    QString memoLine;
    double height = 0;   // device pixels
    double spaceBefore = 0;
    int page = 0;
};

// Qt breaks the text at the given width and each piece is cut out by its position; trimming drops
// the space left at a break.
QStringList wrapLines(const QString &text, const QFont &font, QPaintDevice *device, double width)
{
    QStringList lines;
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}
}

// Starts at the item's own size and steps down by 0.25 while the text is too wide, so 8 becomes
// 7.75, then 7.5. An item of 4 points or less keeps its size.
double ReportDocument::fittedPoints(const ReportItem &item, QPaintDevice *device)
{
    const double widthPx = item.width * device->logicalDpiX() / 25.4;
    double points = item.points;
    while (points > 4
           && QFontMetricsF(reportFont(points, item.bold), device).horizontalAdvance(item.text) > widthPx)
        points -= 0.25;
    return points;
}

int ReportDocument::print(QPrinter *printer) const
{
    const double mm = printer->resolution() / 25.4;
    const QRect paint = printer->pageLayout().paintRectPixels(printer->resolution());
    const double pageW = paint.width();
    const double pageH = paint.height();
    const double bodyTop = kHeaderMm * mm;
    const double bodyBottom = pageH - kFooterMm * mm;

    // Bands become rows of the page; a memo contributes one row per wrapped line.
    std::vector<Row> rows;
    for (const ReportBand &band : bands) {
        double itemsH = 0;
        // Measured at the unfitted size; fittedPoints can only shrink the text, so what is drawn
        // stays within this height.
        for (const ReportItem &item : band.items)
            itemsH = std::max(itemsH, QFontMetricsF(reportFont(item.points, item.bold), printer).height());
        const QFont memoFont = reportFont(8, false);
        const double memoH = QFontMetricsF(memoFont, printer).height();
        QStringList memo;
        if (!band.memo.isEmpty())
            memo = wrapLines(band.memo, memoFont, printer, pageW - band.memoX * mm);
        Row row;
        row.band = &band;
        row.spaceBefore = band.spaceBefore * mm;
        row.memoLine = memo.isEmpty() ? QString() : memo.first();
        row.height = std::max(itemsH, memo.isEmpty() ? 0.0 : memoH) + kRowPaddingMm * mm;
        rows.push_back(row);
        // The first memo line shares its row with the items; the others get rows of their own, so
        // a page break can fall between them.
        for (int i = 1; i < memo.size(); ++i) {
            Row more;
            more.band = &band;
            more.first = false;
            more.memoLine = memo.at(i);
            more.height = memoH + kRowPaddingMm * mm;
            rows.push_back(more);
        }
    }

    int page = 0;
    double y = bodyTop;
    for (Row &row : rows) {
        // With a printable height of 297 mm the body runs from 36 to 288, so a 4 mm row due at 285
        // opens a new page. The second test keeps a row taller than the body from leaving an empty
        // page before it.
        if (y + row.spaceBefore + row.height > bodyBottom && y > bodyTop) {
            ++page;
            y = bodyTop;
        }
        row.page = page;
        y += row.spaceBefore + row.height;
    }
    const int pages = page + 1;

    QPainter p;
    if (!p.begin(printer))
        return 0;
    auto drawText = [&](double x, double top, double w, double h, const QString &text, const QFont &font,
                        Qt::Alignment align) {
        p.setFont(font);
        p.drawText(QRectF(x, top, w, h), int(align | Qt::AlignVCenter), text);
    };

    // Page numbers never decrease along the rows, so one index running across the pages paints
    // each row once.
    std::size_t next = 0;
    for (int pg = 0; pg < pages; ++pg) {
        if (pg > 0)
            printer->newPage();

        // Page header.
        const QRectF logoBox(0, 0, 30 * mm, 16 * mm);
        if (!logo.isNull()) {
            const QSize fitted = logo.size().scaled(logoBox.size().toSize(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(logoBox.topLeft(), QSizeF(fitted)), logo);
        }
        drawText(34 * mm, 0, pageW - 34 * mm, 9 * mm, title, reportFont(12, true), Qt::AlignLeft);
        for (int i = 0; i < headerFields.size(); ++i) {
            // Even indexes go left and odd ones right: index 3 lands in the right column at 11 + 1
            // * 5 = 16 mm.
            const double x = (i % 2 == 0) ? 34 * mm : 34 * mm + (pageW - 34 * mm) / 2;
            const double top = 11 * mm + (i / 2) * 5 * mm;
            const QFont labelFont = reportFont(8, true);
            const QString label = headerFields.at(i).first;
            const double labelW = QFontMetricsF(labelFont, printer).horizontalAdvance(label + QLatin1Char(' '));
            drawText(x, top, labelW, 5 * mm, label, labelFont, Qt::AlignLeft);
            drawText(x + labelW, top, (pageW - 34 * mm) / 2 - labelW, 5 * mm, headerFields.at(i).second,
                     reportFont(8, false), Qt::AlignLeft);
        }
        p.drawLine(QPointF(0, bodyTop - 2 * mm), QPointF(pageW, bodyTop - 2 * mm));

        // Body.
        y = bodyTop;
        // Spacing and heights must add up here exactly as in the paging pass, or rows would run
        // past the body.
        for (; next < rows.size() && rows[next].page == pg; ++next) {
            const Row &row = rows[next];
            y += row.spaceBefore;
            if (row.first && row.band->lineAbove)
                p.drawLine(QPointF(0, y), QPointF(pageW, y));
            if (row.first)
                for (const ReportItem &item : row.band->items)
                    drawText(item.x * mm, y, item.width * mm, row.height, item.text,
                             reportFont(fittedPoints(item, printer), item.bold), item.align);
            if (!row.memoLine.isEmpty())
                drawText(row.band->memoX * mm, y, pageW - row.band->memoX * mm, row.height, row.memoLine,
                         reportFont(8, false), Qt::AlignLeft);
            y += row.height;
        }

        // Page footer.
        const double footTop = pageH - (kFooterMm - 2) * mm;
        // The body ends 9 mm above the bottom edge, this rule lies at 8 mm and the footer text
        // starts at 7 mm.
        p.drawLine(QPointF(0, footTop - 1 * mm), QPointF(pageW, footTop - 1 * mm));
        const QFont footFont = reportFont(7, false);
        drawText(0, footTop, pageW / 3, 5 * mm, printedAt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                 footFont, Qt::AlignLeft);
        drawText(pageW / 3, footTop, pageW / 3, 5 * mm, footerCaption, footFont, Qt::AlignHCenter);
        drawText(2 * pageW / 3, footTop, pageW / 3, 5 * mm,
                 QObject::tr("Página %1 de %2").arg(pg + 1).arg(pages), footFont, Qt::AlignRight);
    }
    p.end();
    return pages;
}
