#pragma once
// A small banded report drawn with QPainter: a page header (logo, title and
// header fields) on every page, bands of text items filling the page body,
// and a page footer with the print time, a caption and "Página X de Y".
// Positions are millimetres from the left edge of the printable area.

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

class QPaintDevice;
class QPrinter;

struct ReportItem {
    double x = 0;     ///< mm from the left of the printable area
    double width = 0; ///< mm; a longer text is drawn smaller, never cut
    QString text;
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft;
    double points = 8;
};

struct ReportBand {
    QList<ReportItem> items;
    /// Text that wraps over the band's full width from memoX on, one line
    /// of the page per wrapped line (so a long list of weights can cross pages).
    QString memo;
    double memoX = 0;
    bool lineAbove = false;
    double spaceBefore = 0; ///< mm
};

class ReportDocument {
public:
    QString title;
    /// Label and value pairs of the page header, laid out two per row.
    QList<QPair<QString, QString>> headerFields;
    QImage logo;
    QString footerCaption;
    QDateTime printedAt;
    QList<ReportBand> bands;

    /// Draws the whole report; returns the number of pages.
    int print(QPrinter *printer) const;

    /// Point size an item is drawn at on device: its own, or smaller when its
    /// text (in the active language, say) is wider than its box.
    static double fittedPoints(const ReportItem &item, QPaintDevice *device);
};
