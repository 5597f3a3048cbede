#pragma once
// Round trips to the server made by the data layer of this process: a
// statement, a pipeline of them, a transaction command count one each. The
// benchmarks and the shift rehearsal report them per box.

#include <QtGlobal>

namespace RoundTrips {
/// How many so far, on every connection of this process.
quint64 count();
/// Counts one (the data layer calls it before each round trip it makes).
void note();
}
