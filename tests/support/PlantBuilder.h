#pragma once
// Plant rows for a test, inserted through SQL with sane defaults. Every method
// returns the row's id; an id left at 0 is the table's next free one. Optional
// columns left empty are stored as NULL; `outras` takes any further column as
// (name, value text; nullopt for NULL) and replaces a default of the same name.

#include <libpq-fe.h>

#include <QDate>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class PlantBuilder {
public:
    using Colunas = std::vector<std::pair<std::string, std::optional<std::string>>>;

    /// Inserts through conn (normally the fixture's superuser connection).
    explicit PlantBuilder(PGconn *conn) : conn_(conn) {}

    /// A plan (tabela_pcp) of a line for a day. A non-empty `historico` also
    /// writes its open start/stop row: "A" started, "P" stopped; empty = never
    /// started.
    struct Plano {
        long long id = 0;
        int linha = 1;
        QDate dia = QDate::currentDate();
        std::string descricao{};        ///< empty: "Plano <id>"
        std::string operacao = "R";
        int prioridade = 1;
        std::string historico{};
        Colunas outras{};
    };
    long long plano(const Plano &p);
    long long plano(int linha = 1) { return plano(Plano{.linha = linha}); }

    /// A product of zelta_ven.produto; the code defaults to the id.
    struct Produto {
        long long id = 0;
        std::string codigo{};
        std::string descricao = "Produto";
        std::string unidade = "KG";
        Colunas outras{};
    };
    long long produto(const Produto &p);

    /// An origin (procedencia).
    long long procedencia(const std::string &descricao = "Fazenda Boa Vista", long long id = 0);

    /// A production order of a plan, company 1, on the plan's day unless `dia`
    /// is given. Without `procedencia` it points at the first origin, created
    /// when the plant has none.
    struct Ordem {
        long long id = 0;
        long long plano = 0;
        long long produto = 0;          ///< 0: no product
        std::string situacao = "P";
        std::string unidade = "KG";
        std::string quantidade = "100";
        std::optional<QDate> dia{};
        long long procedencia = 0;
        std::string placa = "ABC1234";
        std::string observacao{};       ///< empty: "Obs <id>"
        Colunas outras{};
    };
    long long ordem(const Ordem &o);

    /// One weighed piece of an order.
    struct Pesagem {
        long long id = 0;
        long long ordem = 0;
        std::string peso = "10";
        long long produto = 0;          ///< 0: NULL
        std::string dataMovimento{};      ///< "yyyy-MM-dd hh:mm:ss"; empty: NULL
        std::string terminal{};         ///< nome_terminal; empty: NULL
        Colunas outras{};
    };
    long long pesagem(const Pesagem &p);

    /// The station row (parametro_balanca) of a workstation, company 1.
    struct Estacao {
        long long id = 0;
        std::string estacao = "ESTACAO01";
        std::string alias{};            ///< nome_alias; empty: NULL
        std::string decimais{};         ///< numero_decimais; empty: NULL
        Colunas outras{};
    };
    long long estacao(const Estacao &e);

    /// A scale item of a station on a channel: a serial port name or path
    /// (`porta`) or, with `ip` set, a TCP scale at ip:ipPorta.
    struct Balanca {
        long long id = 0;
        long long estacao = 0;
        std::string descricao = "Balança";
        bool padrao = true;
        std::string porta{};
        std::string ip{};
        int ipPorta = 0;
        Colunas outras{};
    };
    long long balanca(const Balanca &b);

    /// A label layout (layout_exp): its data statement and printer code.
    struct Layout {
        long long id = 0;
        std::string descricao = "Etiqueta";
        std::string sql{};
        std::string codigo{};           ///< layout_etiqueta
        Colunas outras{};
    };
    long long layout(const Layout &l);

    /// Inserts one row; the id column gets `id` or the next free value.
    long long insere(const std::string &tabela, const std::string &colunaId, long long id, Colunas colunas);

    // ---- Builder methods added by the station, labels, traceability and
    // ---- returns tests go below this line.

private:
    long long proximoId(const std::string &tabela, const std::string &colunaId);
    std::string dataDoPlano(long long plano);

    PGconn *conn_;
};
