#pragma once
// The statements of the NF-e's groups read over a batch of notes: each statement reads the rows of
// every note of the batch when the first note needs them, and each note then takes its own, so a
// batch costs the same statements whatever its number of notes and items.
#include "platform/db/db.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orbek {

// A group's statement over the notes of a batch: its text reads the notes of :IDS (their ids
// joined by ","), gives each row's note in the column "_nota" and orders the rows by note first,
// then as the group writes them. :AMBIENTE, when the text names it, is the environment letter.
struct ConsultaGrupoNFe {
    const char* nome;               // the statement's name in messages
    void (*monta)(db::Lines& SQL);  // writes its text
    void (*parametros)(db::Query& Consulta) = nullptr;  // binds its other parameters
};
// The notes of the batch, as a statement compares a note's id with them.
inline constexpr const char* kSqlNotasDoLote = "any(string_to_array(:IDS::text, ',')::double precision[])";

// The rows of one note in a group's statement: the statement stands on the note's first row.
class LinhasNotaNFe {
public:
    LinhasNotaNFe(db::Query& Consulta, int Ultima) : q_(Consulta), ultima_(Ultima) {}
    // Whether the statement still stands on one of the note's rows.
    bool dentro() const { return !q_.Eof() && q_.RecNo() <= ultima_; }
    bool vazia() const { return !dentro(); }
    db::Query& consulta() const { return q_; }

private:
    db::Query& q_;
    int ultima_;  // the note's last row (1-based); 0 when it has none
};

class LoteGruposNFe {
public:
    explicit LoteGruposNFe(std::string Ambiente = "P");
    ~LoteGruposNFe();
    LoteGruposNFe(const LoteGruposNFe&) = delete;
    LoteGruposNFe& operator=(const LoteGruposNFe&) = delete;

    // The notes of the next batch (what was read for the previous one is dropped).
    void lote(std::vector<double> IdsNotas);
    const std::vector<double>& notas() const { return lote_; }
    // The environment the statements that name it read in; changing it reads them again.
    void ambiente(std::string Ambiente);
    const std::string& ambiente() const { return ambiente_; }

    // The note's rows in the group's statement: read for the whole batch at the first need of a
    // note of the batch, alone for a note outside it or asked for a second time.
    LinhasNotaNFe linhas(const ConsultaGrupoNFe& Grupo, double IdNotaFiscal);
    // Runs the statements given over the batch and walks their rows, composing nothing.
    void lerTodas(const std::vector<const ConsultaGrupoNFe*>& Grupos);

    // The ids as the statements take them ("1,2,3").
    static std::string idsTexto(const std::vector<double>& IdsNotas);

private:
    struct Leitura;
    Leitura& leitura(const ConsultaGrupoNFe& Grupo);
    void ler(Leitura& l, const std::vector<double>& IdsNotas);
    std::vector<double> lote_;
    std::string ambiente_;
    std::map<const ConsultaGrupoNFe*, std::unique_ptr<Leitura>> leituras_;
};

} // namespace orbek
