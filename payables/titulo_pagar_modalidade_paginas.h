#pragma once
// How a bank page of the payment-instruction dialog fits the row's payment type, as data: the
// fixed payment-type lists of nine bank pages (items in order, their codes, the writes before, at
// and after each item), and per code the inner tab shown with its caption, the payee panel and
// document, the field groups of the tax tabs, the period label and the controls enabled or shown.
// No widgets: the dialog builds its components under the names used here and one interpreter
// applies these tables (payables/u_titulo_pagar_detalhe_modalidade_paginas.cpp).
#include <optional>
#include <string>
#include <vector>

namespace orbek {

// When a write of a list item or a page set-up happens.
enum class QuandoEscritaModalidade {
    Sempre,
    Insercao,   // only while the row is a new instruction
    FgtsZero,   // only when PAGAMENTO_FGTS is 0
};

enum class TipoEscritaModalidade { Texto, Numero, Nulo };

// One write into the instruction row.
struct EscritaModalidade {
    std::string Campo{};
    TipoEscritaModalidade Tipo = TipoEscritaModalidade::Nulo;
    std::string Valor{};
    QuandoEscritaModalidade Quando = QuandoEscritaModalidade::Sempre;
};
using EscritasModalidade = std::vector<EscritaModalidade>;

// Steps of a list item that read the database or ask the user, done by the interpreter.
enum class AcaoModalidade {
    PixDoFornecedor,         // CHAVE_PIX and TIPO_CHAVE from the supplier, where the row has none
    ContaSantander,          // supplier bank other than 33: information box, then 33
    DerivaBancoFornecedor,   // supplier bank derived again (not for the list's first item)
    Retira399,               // supplier bank emptied when it is 399
    Padrao399,               // supplier bank 399 when empty, then its exit
    SaidaBancoBoleto,        // with a supplier bank above 0: the boleto sub-page's bank exit
    EsvaziaFavorecido,       // payee name and person type emptied
    PixFinalidadeItau,       // the Itaú PIX purpose choice on "20" Fornecedores
};

struct ItemListaModalidade {
    std::string Texto{};
    std::string Codigo{};  // empty: the item writes nothing (the HSBC blank)
    EscritasModalidade Escritas{};
    std::vector<AcaoModalidade> Acoes{};
    bool ObservacaoPermitida = false;  // Santander: the title's electronic-payment observation may go
};

// A fixed payment-type list of a bank page.
struct ListaFixaModalidade {
    int Banco{};
    std::optional<bool> LeiauteCnab240{};  // 237 only
    std::string Controle{};                // the list's component name
    bool DigitacaoBloqueada = false;     // the two older lists: changed only by picking an item
    bool ConfiguraPagina = true;         // the page set-up runs after the item
    EscritasModalidade Antes{};
    std::vector<AcaoModalidade> AcoesAntes{};
    std::vector<ItemListaModalidade> Itens{};
    bool InssSoDarfNormal = false;       // after the item: INSS code kept only for "16"
    bool AvisaObservacao = false;        // after the item: Santander's observation warning
};

// Whether a payee group shows.
enum class ExibeModalidade { Inalterado, Mostra, Oculta };

// A component's property set by a page set-up. Components of a choice's single item are named
// "<choice>:<value>".
enum class PropriedadeModalidade { Visivel, Habilitado, SomenteLeitura };
struct EstadoComponenteModalidade {
    std::string Componente{};
    PropriedadeModalidade Propriedade{};
    bool Valor{};
};

// Set-up of a page for a group of codes.
struct ConfigCodigoModalidade {
    std::vector<std::string> Codigos{};
    std::string Aba{};        // inner tab shown and made active (empty: tabs unchanged)
    std::string Legenda{};    // its caption; "{nome}" is the list's text ("" leaves it)
    ExibeModalidade Favorecido = ExibeModalidade::Inalterado;
    ExibeModalidade Documento = ExibeModalidade::Inalterado;
    std::vector<std::string> Grupos{};  // field groups of the tax tab shown (the others hidden)
    std::string Exercicio{};            // caption of the period label
    bool Fgts = false;                // the tax tab and its FGTS group also show when PAGAMENTO_FGTS = 1
    bool Grade = false;               // the boleto field grid is rebuilt
    bool LeiauteBarra = false;        // the collection-barcode tab switched to "B"
    std::vector<EstadoComponenteModalidade> Estados{};
    EscritasModalidade Escritas{};
};

// A component enabled or shown by the code: only for the codes listed (Em) or unless the code is
// one of them.
enum class CondicaoModalidade { Nenhuma, SemFavorecido, BancoFornecedorNao237 };
struct RegraCodigoModalidade {
    std::string Componente{};
    PropriedadeModalidade Propriedade{};
    bool Em{};
    std::vector<std::string> Codigos{};
    CondicaoModalidade Condicao = CondicaoModalidade::Nenhuma;
};

// The tax-tab field groups, named by their columns.
const std::vector<std::string>& GruposTributoModalidade();

// Set-up of a fixed-list bank page.
struct PaginaSetupModalidade {
    int Banco{};
    std::optional<bool> LeiauteCnab240{};
    std::string Pagina{};         // bank page ("TabBrasil")
    std::string Abas{};           // inner tab set
    std::vector<std::pair<std::string, std::string>> AbasNomes{};  // inner tabs with their first caption
    std::string AbaTributo{};     // the tab holding the field groups (empty: none)
    std::string AbaIpva{};        // the vehicle-tax tab (empty: none)
    std::string PnlFavorecido{}, PnlDocumento{};  // payee panel and payee document
    bool NaSaida = false;       // set up when shown only (HSBC), not by ConfiguraTabModalidade
    std::vector<ConfigCodigoModalidade> Codigos{};
    std::vector<RegraCodigoModalidade> Regras{};
};

const std::vector<ListaFixaModalidade>& ListasFixasModalidade();
const std::vector<PaginaSetupModalidade>& PaginasSetupModalidade();
// The list or set-up of a paying bank and layout; null for a bank without one.
const ListaFixaModalidade* ListaFixaDoBanco(double Banco, const std::string& Leiaute);
const PaginaSetupModalidade* PaginaSetupDoBanco(double Banco, const std::string& Leiaute);
// The set-up of a code; null when the bank's table does not list it.
const ConfigCodigoModalidade* ConfigDoCodigo(const PaginaSetupModalidade& Pagina, const std::string& Codigo);
// The item of a list whose text is the stored description; -1 when none.
int ItemDaDescricaoModalidade(const ListaFixaModalidade& Lista, const std::string& Descricao);

// Name of the field-group component of a tab ("TabTributoBB_EXERCICIO"), of its period label.
std::string GrupoModalidade(const std::string& Aba, const std::string& Grupo);
std::string RotuloExercicioModalidade(const std::string& Aba);

} // namespace orbek
