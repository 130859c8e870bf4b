#pragma once
// The CT-e's TX2 text without widgets: the batch header, the header group and the child groups in
// their order (each group's form chosen per row), the payer's e-mail line, a reader of a composed
// text, and the TX2 text stored back on the CT-e.
#include "edoc/manager/cliente_manager.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// One CT-e being composed and sent.
struct TCTe {
    double id_cte = 0;
    std::vector<std::string> CTe;
    std::string chave_acesso;
    std::string descricaoFormaEmissao;
    std::string situacao;
    std::string descricao_situacao;
};

// A vehicle of the CT-e as the vehicle group sends it (placa_334, capKG_336, uf_342, UF_349).
struct VeiculoCTe {
    std::string placa;
    std::string capKG;          // capacity in kilograms as text ("0" when empty)
    std::string uf;             // the plate's state
    std::string ufProprietario; // the owner's state, empty for the carrier's own vehicle
    int tpVeic = 1;             // 1 traction, 0 trailer
};
// The vehicles the group sends: at most four, traction vehicles (wheel type "00") first.
std::vector<VeiculoCTe> lerVeiculosCTe(double IdCte);

// ---- The batch text and the stored texts ----

// The next batch number (orbek_fis.sq_cte_numero_lote). Outside layout "4.00" (the batch mode) it
// first appends "incluirenviCTe", "idLote=" + number, "versao=" + the layout version and
// "salvarenviCTe".
double gerarLoteCTe(std::vector<std::string>& Lote, const std::string& VersaoModal);
// Stores the CT-e's own TX2 text (arquivo_tx2); a failure is ignored (under its savepoint).
bool gravarTX2CTe(const TCTe& Registro) noexcept;
// The line "emaildestinatario=" + the payer's billing addresses joined by "," (nothing after the
// sign when it has none).
std::string linhaEmailCTe(double IdCte);

// A normal (0) or substitute (3) CT-e carries its cargo quantities (infQ, required by the public
// layout). The manager's field ids of that group are not known here, so such a CT-e is composed
// (previews, the stored text) but refused before anything is marked or sent; a complement or an
// annulment CT-e has no such group.
inline bool exigeQuantidadesCargaCTe(int Tipo) { return Tipo == 0 || Tipo == 3; }
inline constexpr const char* kMsgCTeSemQuantidadesCarga =
    "Atenção! O CTe normal ou de substituição precisa das quantidades da carga (grupo infQ), que esta versão ainda não "
    "envia ao Manager eDoc: o CTe não foi enviado e continua em digitação.";

// The text of the CT-e Registro.id_cte into a new Registro.CTe ("incluirCTe", the header's fields,
// "salvarCTe", the groups, the e-mail line), its key into Registro.chave_acesso, and the text
// stored (gravarTX2CTe). The responsible technician's hash goes when the company sends it and has
// its CSRT (else Log gets the red line and no hash is sent). A CT-e without its key raises ErroTX2
// "Atenção! A Chave de acesso não foi gerada corretamente!"; one whose key is not 44 digits with
// its check digit raises ErroTX2 too.
void gerarCTe(TCTe& Registro, const LogManager& Log = {});
inline constexpr const char* kMsgSemCSRTCTe =
    "Atenção! O CSRT do responsável técnico não está cadastrado nos parâmetros do eDoc: o hashCSRT do CTe não será enviado.";

// The header's query (Q_TagsCTe): one row of the CT-e :id_cte, its columns the header's field ids
// in the layout's order (hash in :hashCSRT), the last column the key.
std::string sqlTagsCTe();
// The header's field ids in the layout's order.
const std::vector<std::string>& camposCabecalhoCTe();

// A composed CT-e text read back: "incluirCTe" .. "salvarCTe" once and first, every group opened
// with "incluir<g>" closed by its "salvar<g>", only the groups this system composes, in the
// layout's order, none empty; every other line "name=value", the header's and each group's field
// ids only, in their order and once ("emaildestinatario" last). The reason of
// the first line it cannot read; none when readable.
std::optional<std::string> conferirTX2CTe(const std::vector<std::string>& Linhas);
// What may be sent: a text conferirTX2CTe reads, of no normal or substitute CT-e (tpCTE_18 0 or 3:
// kMsgCTeSemQuantidadesCarga). The send and the test manager read every CT-e text so.
std::optional<std::string> conferirEnvioCTe(const std::vector<std::string>& Linhas);

} // namespace orbek
