#include "edoc/nfe/tx2_nfe_lote.h"

#include <algorithm>
#include <charconv>

namespace orbek {

// A group's statement, the notes it was last read for and where each note's rows are.
struct LoteGruposNFe::Leitura {
    db::Query q;
    std::vector<double> lidas;                            // the notes of the last reading
    std::vector<bool> servidas;                           // whether each has taken its rows
    std::vector<std::pair<double, std::pair<int, int>>> notas;  // note, its first and last row (1-based)
    bool loteLido = false;                                // read for the batch since it was given
    std::string ambiente;
    void (*parametros)(db::Query&) = nullptr;
    int usos = 0;
};

LoteGruposNFe::LoteGruposNFe(std::string Ambiente) : ambiente_(Ambiente.empty() ? "P" : std::move(Ambiente)) {}

LoteGruposNFe::~LoteGruposNFe() = default;

void LoteGruposNFe::lote(std::vector<double> IdsNotas) {
    lote_ = std::move(IdsNotas);
    for (auto& [grupo, l] : leituras_) {
        l->lidas.clear();
        l->servidas.clear();
        l->notas.clear();
        l->loteLido = false;
        l->q.Close();
    }
}

void LoteGruposNFe::ambiente(std::string Ambiente) { ambiente_ = Ambiente.empty() ? "P" : std::move(Ambiente); }

std::string LoteGruposNFe::idsTexto(const std::vector<double>& IdsNotas) {
    std::string ids;
    for (const double id : IdsNotas) {
        char numero[32];
        const auto fim = std::to_chars(numero, numero + sizeof numero, id);
        if (!ids.empty()) ids += ',';
        ids.append(numero, fim.ptr);
    }
    return ids;
}

LoteGruposNFe::Leitura& LoteGruposNFe::leitura(const ConsultaGrupoNFe& Grupo) {
    auto& l = leituras_[&Grupo];
    if (!l) {
        l = std::make_unique<Leitura>();
        l->q.setName(Grupo.nome);
        l->parametros = Grupo.parametros;
        Grupo.monta(l->q.SQL());
    }
    return *l;
}

void LoteGruposNFe::ler(Leitura& l, const std::vector<double>& IdsNotas) {
    db::Query& q = l.q;
    // Planned once from the second batch on: a run of batches plans each statement once, while a
    // note read alone costs no more round trips than a plain statement.
    if (IdsNotas.size() > 1 && l.usos++ > 0 && !q.Prepared()) q.Prepare();
    q.Close();
    q.ParamByName("IDS").setAsString(idsTexto(IdsNotas));
    if (db::Param* p = q.FindParam("AMBIENTE")) p->setAsString(ambiente_);
    if (l.parametros) l.parametros(q);
    q.Open();
    l.lidas = IdsNotas;
    l.servidas.assign(IdsNotas.size(), false);
    l.ambiente = ambiente_;
    l.notas.clear();
    const db::Field& nota = q.FieldByName("_nota");
    int linha = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        ++linha;
        const double id = nota.asFloat();
        if (l.notas.empty() || l.notas.back().first != id) l.notas.push_back({id, {linha, linha}});
        l.notas.back().second.second = linha;
    }
}

LinhasNotaNFe LoteGruposNFe::linhas(const ConsultaGrupoNFe& Grupo, double IdNotaFiscal) {
    Leitura& l = leitura(Grupo);
    // Each note takes the rows read for it once: asked again, it reads them anew (alone).
    auto lida = std::find(l.lidas.begin(), l.lidas.end(), IdNotaFiscal);
    const bool outroAmbiente = l.ambiente != ambiente_ && l.q.FindParam("AMBIENTE");
    if (!l.q.Active() || lida == l.lidas.end() || l.servidas[static_cast<std::size_t>(lida - l.lidas.begin())] || outroAmbiente) {
        const bool doLote = !l.loteLido && std::find(lote_.begin(), lote_.end(), IdNotaFiscal) != lote_.end();
        ler(l, doLote ? lote_ : std::vector<double>{IdNotaFiscal});
        l.loteLido = l.loteLido || doLote;
        lida = std::find(l.lidas.begin(), l.lidas.end(), IdNotaFiscal);
    }
    l.servidas[static_cast<std::size_t>(lida - l.lidas.begin())] = true;
    const auto nota = std::find_if(l.notas.begin(), l.notas.end(), [&](const auto& n) { return n.first == IdNotaFiscal; });
    if (nota == l.notas.end()) {
        l.q.Last();
        l.q.Next();  // past the rows: none is the note's
        return {l.q, 0};
    }
    l.q.First();
    l.q.setRecNo(nota->second.first);
    return {l.q, nota->second.second};
}

void LoteGruposNFe::lerTodas(const std::vector<const ConsultaGrupoNFe*>& Grupos) {
    for (const ConsultaGrupoNFe* g : Grupos) {
        Leitura& l = leitura(*g);
        ler(l, lote_);
        db::Query& q = l.q;
        for (q.First(); !q.Eof(); q.Next())
            for (int i = 0; i < q.FieldCount(); ++i) (void)q.Fields(i).asString();
    }
}

} // namespace orbek
