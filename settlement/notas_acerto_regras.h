#pragma once
// The notes of a settlement without their screens: the type and model rules of the notes dialog,
// the access-key reading, the species total, the checks before a note is saved, the deletion of a
// note with its payable titles, the producer notes referenced by a settlement, and the state funds
// and TFSA calls. Refusals come back as orbek::Refusal; the screens show them.
#include "platform/db/value.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// ---- Type and model rules ----

// What a note's document model sets: the species, whether the access key is shown and enabled, and
// the key (nullopt: left as typed).
struct RegraModeloNota {
    std::string Especie;
    bool ChaveVisivel = false;
    std::optional<std::string> Chave;
};
// Model 5 is an electronic note ("NFe"; a "Terceiro" note takes the producer note's key), 6 a model 1
// note ("NF", no key), anything else a producer's note ("NFP", no key).
RegraModeloNota RegraModeloDocumento(int Modelo, bool Terceiro, const std::string& ChaveProdutor);
// A stored model: empty or 0 reads as 4.
int ModeloOuPadrao(const db::Value& Modelo);

// Series and number read from an NF-e access key (series 23-25 without leading zeros, the three
// characters as they are when not a number; number 26-34).
struct DadosChaveAcesso {
    std::string Serie;
    double Numero = 0;
};
DadosChaveAcesso LeChaveAcesso(const std::string& Chave);
// Length and check digit of a typed key; the messages, empty when it passes.
std::string ErrosFormaChave(const std::string& Chave, db::DateTime DataEmissao);

// ---- Species lines ----

// Whether a complement or own note's value agrees with its species lines (both rounded to cents).
// Other types, and notes without value, always agree.
bool TotalEspeciesConfere(const std::string& TipoNota, double Valor, bool TemLinhas, double SomaLinhas);
std::string MensagemTotalEspecies(const std::string& Legenda);
// A species line needs a quantity unless the category is a complement category or the note is "C".
bool QuantidadeEspecieValida(double CategoriaNFComplemento, double Quantidade, const std::string& TipoNota);
inline constexpr const char* kMsgQuantidadeEspecie =
    "Atenção! É necessário informar a quantidade, a Categoria Informada não é de Nota de Complemento";
// The total of a species line: quantity (rounded to a whole number) × unit value, or the unit value
// alone when the quantity rounds to 0.
double ValorTotalEspecie(double Quantidade, double ValorUnitario);

// ---- The notes list of the items screen ----

// The settlement's notes (:ID_ACERTO) with their entry and electronic notes (notes without them are
// not listed), the categories' descriptions, the type and situation texts.
std::vector<std::string> SqlAcertoNotaFiscal();
// The insert and modify statements of its cached updates (":NAME" new values).
std::vector<std::string> SqlInsereAcertoNotaFiscal();
std::vector<std::string> SqlAlteraAcertoNotaFiscal();

// ---- Checks before a note is saved ----

struct NotaAcerto {
    double IdAcertoNotaFiscal = 0;
    double IdAcerto = 0;
    std::string TipoNota;
    db::Value IdNotaFiscalProdutor;
    double NumeroNota = 0;
    std::string Serie, Especie, ChaveAcesso;
    double Valor = 0;
    db::Value AliquotaIcms;
    db::Value CategoriaComplemento;
};
// Runs the checks in their order; the first that fails is raised as a Refusal with its text (kind
// warning, information or error as the dialog shows it). Passing, an empty ICMS rate of a note not
// "J" becomes 0 and the complement category is cleared on any type but "C". DataEmissao is the
// dialog's emission date; ValorBruto the header's gross value.
void VerificaNotaAntesGravar(NotaAcerto& Nota, double ValorBruto, double CodigoEmpresa, db::DateTime DataEmissao);
inline constexpr const char* kMsgNotaSemTerceiro =
    "Atenção! Não é possível lançar uma Nota de Complemento ou Nota Própria sem antes cadastrar uma Nota de Terceiro! ";
inline constexpr const char* kMsgNotaSemValor =
    "Atenção! Não existe valor para ser gerado Nota de Complemento ou Nota Própria! A somatória dos valores das notas "
    "lançadas já atingiu o valor bruto do acerto!";
// The taxpayer number of the settlement's property (else the rancher's, else the entity's), 14
// digits, and its state's code at the tax authority.
struct ContribuinteAcerto {
    std::string Documento;
    int CodigoUF = 0;
};
ContribuinteAcerto ContribuintePropriedade(double IdAcerto);

// Writes back the chosen producer note's model, key and species (nothing without a producer note).
void AtualizaNotaFiscalProdutor(const db::Value& IdNotaFiscalProdutor, int Modelo, const std::string& Chave,
                                const std::string& Especie);
// Runs after a note's row reached the database: the note's entry and electronic note, then the
// Funrural share of the settlement.
void GeraAcertoNotaFiscal(double IdAcerto, double IdAcertoNotaFiscal);

// ---- Deleting a note ----

inline constexpr const char* kMsgExcluaComplementoAntes =
    "Atenção! Operação não permitida, primeiro exclua as Notas Terceiro Complemento ou Própria!";
// A "J" note cannot go while the settlement has a complement or own note whose electronic note is
// neither cancelled nor denied.
bool NotaTerceiroPresa(double IdAcerto);
bool NotaEntradaPossuiTitulos(double SequencialNotaEntrada);
// Removes the payable titles of an entry note: a settled title refuses (the settled-title list); a
// title of an advance (origin "A" or an order advance's title) is only unlinked from the note; the
// others go with the payment-form lines bound to them. Runs in the caller's transaction.
void ExcluiTitulosNotaEntrada(double SequencialNotaEntrada);
// Deletes a settlement note with its species lines and its entry note's titles in one transaction
// (the caller's, or its own): refused for a "J" note held by a live complement or own note.
void ExcluiNotaAcerto(double IdAcertoNotaFiscal);

// ---- Referenced producer notes ----

// Links the property's producer notes of the order to the settlement (only the given one when
// IdNotaFiscalProdutor is not 0).
void VinculaNotasProdutorAcerto(double Propriedade, double IdNotaFiscalProdutor, double IdAcerto, double Ordem);
void DesvinculaNotaProdutor(double IdNotaFiscalProdutor);
// The advances applied to the settlement's notes (to one entry note unless it is 0).
double valorAdiantamentoNotaFiscalPessoaJuridica(double IdAcerto, double SequencialNotaEntrada);

// The lookups of the notes dialog (the order's producer notes no settlement note uses) and of the
// referenced documents (the order's notes of the property and rancher). The keys are numbers read
// from the database, spliced as formatted numbers only.
std::string SqlPesquisaNotaProdutorAcerto(double Ordem);
std::string SqlPesquisaNotaProdutorReferencia(double Ordem, double Propriedade, double Entidade);

// ---- State funds and TFSA ----

// One fund procedure of the settlement package ("calcular_fundepec", "desfazer_fundesa", ...) for
// the settlement and company, on the connection as it is: nothing is committed here.
void ExecutaFundo(const std::string& Procedimento, double IdAcerto, double CodigoEmpresa);
// FUNDESA is computed only when the company asks for it, the third-party box is clear and the
// settlement has lots.
bool CalculaFundesaPermitido(double FundesaCalcular, bool NotaTerceiros, bool TemLotes);
// Computes (Desfazer false) or undoes the TFSA discount of an entry note in its own transaction; a
// transaction the caller holds is used and left open.
void ExecutaTFSA(bool Desfazer, double SequencialNotaEntrada, double CodigoEmpresa);

} // namespace orbek
