#pragma once
// The MDF-e's TX2 text without widgets: the batch (one idLote for every manifest of a send), the
// header and the fourteen groups in their order, the technical notes that switch fields on, a
// strict reader of a composed text, and the text stored back on the manifest.
#include "edoc/manager/cliente_manager.h"
#include "platform/db/value.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbek {

// One manifest being composed and sent (one record per batch, reused for each manifest).
struct TMDFe {
    double id_mdfe = 0;
    std::vector<std::string> MDFe;
    std::string chave_acesso;
    std::string descricaoFormaEmissao;
    std::string situacao;
    std::string descricao_situacao;
    std::string retorno_completo;
};

// The technical notes of the layout that turn fields on, each in force or not for one manifest.
struct NotasTecnicasMDFe {
    bool NT_2021_001 = false; // note "2021.001", version 1.01
    bool NT_2021_002 = false; // note "2021.002", version 1.02
    bool NT_2022_001 = false; // note "2022.001", version 1
};

// The next batch number (orbek_fis.sq_mdfe_numero_lote); one per batch.
double proximoLoteMDFe();

// The date from which a technical note applies to the manifest: its company and model ("58" when
// empty), the environment letter ("P" when empty) and the version. 01/01/2021 when the manifest is
// not found or the note has no date.
db::DateTime dataVigenciaNotaTecnica(const std::string& Codigo, double Versao, double IdMdfe,
                                     const std::string& LetraAmbiente);
// A note is in force when its date is later than 01/01/2021 and not later than Agora.
bool notaTecnicaEmVigorMDFe(db::DateTime Vigencia, db::DateTime Agora);
// The three switches of a manifest at the server's time.
NotasTecnicasMDFe notasTecnicasMDFe(double IdMdfe, const std::string& LetraAmbiente);

// Stores the manifest's own TX2 text (arquivo_tx2) in a unit of its own; a failure is ignored.
bool gravarTX2MDFe(const TMDFe& Registro) noexcept;

// The text of the manifest Registro.id_mdfe into a new Registro.MDFe ("incluirenviMDFe", idLote,
// "versao=3.00", the header's fields, "salvarenviMDFe", then the groups), its key into
// Registro.chave_acesso, and the text stored (gravarTX2MDFe). A manifest without a 44-digit key
// with its check digit raises ErroTX2 "Atenção! A Chave de acesso não foi gerada corretamente!".
void gerarTX2MDFe(TMDFe& Registro, double IdLote, const std::string& LetraAmbiente, const LogManager& Log = {});
inline constexpr const char* kMsgChaveMDFe = "Atenção! A Chave de acesso não foi gerada corretamente!";
inline constexpr const char* kMsgSemCSRTMDFe =
    "Atenção! O CSRT do responsável técnico não está cadastrado nos parâmetros do eDoc: o hashCSRT do MDFe não será enviado.";

// The text of a batch: "Formato=tx2" and each manifest's text, all under one batch number taken
// before the first. Antes runs for each manifest before its text is composed (the send records
// the emission form and the processing state there); Log gets "MDFe <number> adicionado ao lote.".
struct LoteMDFe {
    double idLote = 0;
    std::vector<std::string> linhas;
};
LoteMDFe gerarLoteMDFe(std::vector<TMDFe>& Registros, const std::string& LetraAmbiente, const LogManager& Log = {},
                       const std::function<void(TMDFe&)>& Antes = {});

// A composed manifest text read back: "incluirenviMDFe", "idLote=<digits>", "versao=3.00", the
// header's known fields with a 44-digit key of model 58 and its check digit in id_3 and cDV_12,
// "salvarenviMDFe"; then the groups in their order, each opened and closed by its own keywords,
// the document groups only inside an unloading municipality and the endorsements only inside an
// insurance, every line a field the group knows. The reason of the first line it cannot read;
// none when readable.
std::optional<std::string> conferirTX2MDFe(const std::vector<std::string>& Linhas);
// A batch read back: "Formato=tx2" then one or more manifest texts, all with the same idLote.
std::optional<std::string> conferirLoteMDFe(const std::vector<std::string>& Linhas);

} // namespace orbek
