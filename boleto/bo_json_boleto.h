#pragma once
// The boleto web service's JSON: the mapping items (a row's column to a service field and how its
// value is written), the five mapping lists, the title array and the print request, and the text
// helpers of TFMXUtils. Bodies are built by the JSON library and are UTF-8 JSON.
#include "boleto/bo_linha_titulo.h"
#include "platform/db/db.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbek {

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
        : FNomeColunaDataSet(std::move(ANomeColunaDataSet)), FNomeColunaAPI(std::move(ANomeColunaAPI)),
          FTipoDoCampoJSON(ATipoDoCampoJSon)
    {
    }
    std::string FNomeColunaDataSet;  // empty: no column feeds the field
    std::string FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// A mapping list: entries of a text and the item it owns.
struct EntradaMapeamentoJSON {
    std::string Texto;
    std::unique_ptr<TDeDadosParaJSON> Item;
};
using ListaMapeamentoJSON = std::vector<EntradaMapeamentoJSON>;

// The lists, built once when first used and freed when the library is unloaded. In the title and
// print lists the entry text is the item's column; in the assignor, account and agreement lists
// (nothing sends them) it is the service field, and the items carry no names.
const ListaMapeamentoJSON& ListaBoletoJSON();     // the title record: 58 fields
const ListaMapeamentoJSON& ListaImpressaoJSON();  // the print request: TipoImpressao
const ListaMapeamentoJSON& ListaCedenteJSON();
const ListaMapeamentoJSON& ListaContaJSON();
const ListaMapeamentoJSON& ListaConvenioJSON();

// The observation text of a title row (OBSERVACAO_BOLETO of the observation statement reopened
// for the row).
using ObservacaoTituloJSON = std::function<std::string(const LinhaBoleto& Titulo)>;

// The JSON array of the titles, one object per row: every mapped field (an absent column with its
// kind's default) and up to eight messages "TituloMensagem01".."08" cut from the observation with
// the title's placeholders filled. Rows need SEQUENCIAL_TITULO_RECEBER, DESCONTO_ABATIMENTO,
// VALOR_MULTA and DIAS_PROTESTO besides the mapped columns.
std::string MontaJsonBoletos(const std::vector<LinhaBoleto>& Titulos, const ListaMapeamentoJSON& Lista,
                             const ObservacaoTituloJSON& Observacao, db::Database* Conexao = nullptr);
// The messages of an observation text already filled: sentences up to their full stop, trimmed, at
// most 70 characters, accents removed; at most eight; text after the last full stop is not sent.
std::vector<std::string> MensagensBoletoJSON(const std::string& Texto);
// The print request of the row: "TipoImpressao" and "Boletos" (ids of digits as numbers, others as
// texts, double quotes removed).
std::string MontaJsonImpressao(const LinhaBoleto& Titulo, const ListaMapeamentoJSON& Lista,
                               const std::vector<std::string>& Ids);

class TFMXUtils {
public:
    // Each UTF-16 code unit as upper-case hexadecimal, at least two digits.
    static std::string StringToHex(const std::string& S);
    // Pairs of hexadecimal digits as characters of those codes; the first dropped, at most 100 kept.
    static std::string HexToString(const std::string& H);
    // Every "\u" escape replaced by HexToString of its four digits (its low byte's character). A
    // "\u" not followed by four hexadecimal digits raises. Request and answer texts of the web
    // service never pass through it: they are JSON read and written by the JSON library.
    static std::string ReplaceHexToString(const std::string& S);
    // The text without double quotes.
    static std::string ReplaceCommaText(const std::string& S);
    // Accented Latin letters as their plain letters (ç as c, º and ª as o and a); any other
    // character outside US-ASCII as "?".
    static std::string RemoveAcento(const std::string& S);
};

} // namespace orbek
