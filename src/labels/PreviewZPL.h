#pragma once
// A picture of a ZPL label: the subset this module's layouts use (label home
// and field origins, scalable font as text boxes, field blocks, hex field
// data, graphic boxes, Code 128 / EAN-13 / QR barcodes drawn by zint), so an
// operator or a test can see what the printer was sent.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace PreviewZPL {

/// The first label of a job, in printer dots (white background, black print).
/// Commands outside the subset are skipped. Without ^PW/^LL the label is
/// 4 x 6 inches at the given resolution.
QImage renderizar(const QByteArray &zpl, int dpi = 203);

/// The last label text sent to a printer by this process (empty when none).
QByteArray ultimaEtiqueta();
void registrarUltimaEtiqueta(const QByteArray &zpl);

} // namespace PreviewZPL
