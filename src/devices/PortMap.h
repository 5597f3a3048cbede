#pragma once
// Logical port names of the station ("COM1", "LPT1", "PRN") mapped to what
// this machine really has: a device path, a file path or tcp://host:port.
// The map lives in section [PortMap] of "ESTACAO.INI" in the station's
// persistent folder; names not listed fall back to the defaults.

#include <QString>

namespace PortMap {

/// Where a port name leads, and why.
struct Destino {
    enum Origem {
        Direto,      ///< an absolute path or a tcp:// address, used as it is
        Mapeado,     ///< listed in the map
        Padrao,      ///< COMn / LPTn without an entry: the machine's usual device
        Desconhecido ///< anything else: the name itself, which names no place here
    };
    QString caminho;
    Origem origem = Desconhecido;
};

/// Path of the settings file that holds the map.
QString arquivo();
/// Where a port name leads (see Destino).
Destino localizar(const QString &nomePorta);
/// Device path, file path or tcp:// address for a port name. Absolute paths
/// and tcp:// addresses pass as they are; "COMn" defaults to /dev/ttyS(n-1),
/// "LPTn" to /dev/lp(n-1); any other name passes unchanged.
QString resolver(const QString &nomePorta);
/// Stores a mapping (the name is upper-cased); an empty destino removes it.
void definir(const QString &nomePorta, const QString &destino);

} // namespace PortMap
