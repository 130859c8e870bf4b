#pragma once
// The entry note of a settlement, without its screen: the header values of a created and of a
// rewritten note, the item values by species, the payment-form lines split in cents, the billing
// date, the titles' difference, and the run that writes note, items, advances, payment lines,
// adjustment and ICMS received at origin in one transaction (GeraNotaEntradaAcerto). The record
// (u_faturamento_detalhe.cpp) gathers the inputs from its controls and shows what comes back.
#include "platform/db/value.h"

#include <string>
#include <vector>

namespace orbek {

// ---- Funrural display mode and occurrence balances ----

// The Funrural display mode: the company's DESTACA_FUNRURAL_NOTA when at least 1, else the rancher's
// own (0 when null), the company's when the rancher has no row (Pecuarista empty).
int ModoDestacaFunrural(double DestacaEmpresa, const db::Value& DestacaPecuarista, bool TemPecuarista);
// Reads both and gives the mode of a company and a rancher's CODIGO_ENTIDADE.
int VerificaDestacaFunrural(double Empresa, double CodigoEntidade);
// Credits minus debits of the settlement's occurrences; credits that go to a complement note and
// information rows count nowhere.
double ValorOcorrencia(double IdAcerto);

// ---- Header of the note ----

struct ValoresAcertoNota {
    double ValorBruto = 0, BonusFidelidade = 0, BonusQualidade = 0, ValorFunrural = 0, ValorLiquido = 0;
    double IcmsOrigem = 0, IcmsOrigemFrete = 0;
};
struct RegrasCabecalhoNota {
    int ModoFunrural = 0;
    bool DeduzAdiantamento = true;   // DEDUZ_ADIANTAMENTO_NOTA_GADO not 0 (null counts as not 0)
    bool ImprimeDespesas = false;    // imprime_despesas_acessorias = 1
    bool RatearIcmsItens = false;    // ratear_icms_itens = 1
};
struct CabecalhoNota {
    double DespesasAcessorias = 0, ValorTotal = 0, Descontos = 0, TotalProdutos = 0;
};
// DEDUZ_ADIANTAMENTO_NOTA_GADO as the note reads it: only a value equal to 0 is 0.
bool DeduzAdiantamentoNota(const db::Value& Configuracao);
// The values of a created note (no debit subtracted).
CabecalhoNota CabecalhoCriacaoNota(const ValoresAcertoNota& v, const RegrasCabecalhoNota& r);
// The values of a rewritten note: the complement debit and, from the net value too, the origin ICMS
// carried as accessory expenses are subtracted.
CabecalhoNota CabecalhoReescritaNota(const ValoresAcertoNota& v, const RegrasCabecalhoNota& r, double Debito);

// ---- Items by species ----

// A species of the priced lots (quantity and subtotal S summed per species) or a row that joins
// them (devolution, rendering, dead, emergency: Regiao empty, Imprime and Ratear 0, Especie false).
struct LinhaItemNota {
    double IdEspecie = 0;
    std::string Descricao;
    std::string Unidade;
    double Quantidade = 0;
    double Subtotal = 0;
    bool Especie = true;
    std::string CodigoRegiao;
    double ImprimeDespesas = 0;
    double RatearIcmsItens = 0;
};
struct ParametrosItensNota {
    double AliquotaFunrural = 0;
    int DestacaFunrural = 0;
    double Despesa = 0;             // the settlement's VALOR_DESPESAS
    double AdiantamentoIcms = 0;    // ICMS_ORIGEM + ICMS_ORIGEM_FRETE
    double ValorOcorrencia = 0;     // the complement debit
};
struct ItemNota {
    double IdEspecie = 0;
    std::string Descricao;
    std::string Unidade;
    double Quantidade = 0;
    double ValorUnitario = 0;
    double Subtotal = 0;
    double QuantidadeCabecas = 0;   // per-unit-price items only
};
// The items: each species its ICMS share and expense share, Funrural deducted in mode 0, ICMS added
// when spread over the items; then grouped with the joining rows by species, description and unit,
// and the complement debit shared by heads, the first group (lowest species) taking the remainder.
// Refuses an expense or ICMS share over species whose subtotals add up to 0.
std::vector<ItemNota> CalculaItensNota(const std::vector<LinhaItemNota>& Linhas, const ParametrosItensNota& p);

// ---- Payment-form lines ----

// Each share of a total in cents by its percentage; the last line keeps what the sum of the
// percentages asks for (so 30/30/40 of 1000.01 gives 300.00, 300.00, 400.01).
std::vector<double> RateiaPorcentagens(const std::vector<double>& Porcentagens, double Total);
// The billing date by FORMA_CALCULO_VENCIMENTO: "A" slaughter, "F" emission, else shipment.
db::DateTime DataFaturamento(const std::string& Forma, db::DateTime Abate, db::DateTime Emissao, db::DateTime Embarque);
// What the titles of a group miss from the net value plus the occurrence balance, to the cent.
double DiferencaTitulos(double ValorLiquido, double ValorTitulos, double Ocorrencia);

// ---- The run ----

struct EntradaNotaAcerto {
    std::string Modo;              // situacao_acerto: "N", "A" or other
    bool GerandoAcerto = false;
    bool NotaTerceiros = false;    // "NF de Terceiros (NFe, NF Modelo 1, NFPe)"
    double IdAcerto = 0;
    double NumeroLote = 0;
    double AliquotaNova = 0;       // ValorCalculado: the rate of a new note's items
    double Categoria = 0;
    std::string CodigoSefaz, DescricaoSefaz;
    db::DateTime DataEmissao, DataEntrada;
    double UtilizaNfe = 0, TipoAmbiente = 0;
    std::string UFItens;           // the property's state as the items screen found it
    double AliquotaIcms = 0;       // the producer notes' ICMS rate of the items screen's calculation
};
struct ResultadoNotaAcerto {
    double NotaEntrada = 0;
    std::string Modo;
    double NumeroLote = 0;
    double UltimaFormaPagamento = 0;
    // The warnings of the category and payment-means checks when a new note was not created.
    std::vector<std::string> Avisos;
};
// Writes the settlement's entry note as its header stands in the database (the poster wrote it):
// mode "N" creates it, "A" rewrites it when generation is asked for, then the advances and
// payment-form lines (generation asked for and a note), the titles' adjustment and the ICMS received
// at origin. All in one transaction (a savepoint inside the caller's); nothing is committed here when
// the caller holds the transaction. A failure takes back everything the run wrote and is raised.
ResultadoNotaAcerto GeraNotaEntradaAcerto(const EntradaNotaAcerto& e);

} // namespace orbek
