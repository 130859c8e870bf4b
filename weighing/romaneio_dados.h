#pragma once
// What a weighing slip prints, read through a data source: the batch's header, its weighing rows
// in key order, and the totals over a range of weighing keys (per species, class, typification,
// quality). The standard slip and layout L read the purchase-order screen's statements
// (FonteRomaneioOrdemCompra); the per-batch slip of the settlement e-mail brings a source of its own.
#include "platform/db/db.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbek {

struct CabecalhoRomaneio {
    std::string pecuarista, numeroLote, propriedade, sequencia, cidade, uf, ordemCompra, cabecas, especie;
    std::string dataInicio;   // "dd/mm/yyyy", empty when the batch has no start
    std::string horaInicio;   // "hh:mm", empty when the batch has no start
    std::string dataAbate;    // the order's slaughter date, "dd/mm/yyyy"
    std::string destino, observacoes;
};

struct PesagemRomaneio {
    double item = 0;             // row number from 1
    std::string especie;
    double carcaca1 = 0, peso1 = 0, carcaca2 = 0, peso2 = 0, total = 0, pesoArroba = 0;
    std::string sigla;           // the typification's acronym
    bool unica = false;          // a species weighed as one piece ("U")
    double sequenciaAbate = 0;   // slaughter-registration sequence, 0 when none
    double id = 0;               // ID_CARCACA_PESAGEM
    bool gerada = false;         // generated from a total weight, not weighed (ORIGEM "M")
};

struct EspecieRomaneio {
    double id = 0;
    std::string descricao;
};

struct TotalizacaoRomaneio {
    double totalFinal = 0, qtdeCabecas = 0, media = 0, mediaArroba = 0, totalArroba = 0;
    double qtdeCabecasItens = 0, totalFinalItens = 0, mediaArrobaItem = 0;
};

// A line of the class, typification or quality table.
struct LinhaTotalRomaneio {
    std::string descricao;
    double quantidade = 0, peso = 0, media = 0;
};

struct LinhaLayoutD {
    std::string especie, classificacao, tipificacao, qualidade;
    double quantidade = 0, peso = 0, media = 0;
};

// A line of layout L's priced class table.
struct LinhaClassePreco {
    std::string descricao;
    double quantidade = 0, peso = 0, totalArroba = 0, media = 0, mediaArroba = 0, valorArroba = 0;
};

class FonteRomaneio {
public:
    virtual ~FonteRomaneio() = default;
    virtual std::string nomeEmpresa() = 0;
    virtual CabecalhoRomaneio cabecalho() = 0;
    // The weighing rows in key order; afterwards the head range is known.
    virtual void pesagens(const std::function<void(const PesagemRomaneio&)>& Linha) = 0;
    // Totals over the head range; species 0 = all species.
    virtual std::vector<EspecieRomaneio> especies() = 0;
    virtual TotalizacaoRomaneio totalizacao(double Especie) = 0;
    virtual std::vector<LinhaTotalRomaneio> classes(double Especie) = 0;
    virtual std::vector<LinhaTotalRomaneio> tipificacoes(double Especie) = 0;
    virtual std::vector<LinhaTotalRomaneio> qualidades(double Especie) = 0;
    virtual std::vector<LinhaLayoutD> layoutD() = 0;
    // Distinct species among the weighing rows of the range (the summary prints only above 0).
    virtual int contaEspecies() = 0;
    virtual std::vector<LinhaClassePreco> classesPreco(double Especie) = 0;
};

// The purchase-order screen's statements over the library's database ("Data_Base"): Q_PesagemCarcaca
// (header), Q_Principal (rows, with the acronym), Q_TotalEspecie, Q_Totalizacao, Q_CalcTotalClassif,
// Q_TotalTipificacao, Q_TotalQualidade (halves counted 0.5 each under their own typification or
// quality), Q_TotalLayout_D, and layout L's priced classes. Each statement runs once per slip, the
// totals once per block: their number does not grow with the heads. The head range: the first
// row's key, and the last row's key when the caller gives 0.
class FonteRomaneioOrdemCompra : public FonteRomaneio {
public:
    FonteRomaneioOrdemCompra(double CodigoEmpresa, double IdLoteAbate, double& PrimeiraCabeca, double& UltimaCabeca);
    ~FonteRomaneioOrdemCompra() override;

    std::string nomeEmpresa() override;
    CabecalhoRomaneio cabecalho() override;
    void pesagens(const std::function<void(const PesagemRomaneio&)>& Linha) override;
    std::vector<EspecieRomaneio> especies() override;
    TotalizacaoRomaneio totalizacao(double Especie) override;
    std::vector<LinhaTotalRomaneio> classes(double Especie) override;
    std::vector<LinhaTotalRomaneio> tipificacoes(double Especie) override;
    std::vector<LinhaTotalRomaneio> qualidades(double Especie) override;
    std::vector<LinhaLayoutD> layoutD() override;
    int contaEspecies() override;
    std::vector<LinhaClassePreco> classesPreco(double Especie) override;

    db::Query Q_PesagemCarcaca, Q_Principal, Q_TotalEspecie, Q_Totalizacao, Q_CalcTotalClassif,
        Q_TotalTipificacao, Q_TotalQualidade, Q_TotalLayout_D, Q_ContaEspecie, Q_ClassePreco;

private:
    void faixa(db::Query& Q, double Especie, bool ComEspecie);
    std::vector<LinhaTotalRomaneio> tabela(db::Query& Q, double Especie, bool ComMedia);
    double empresa_, lote_;
    double& primeira_;
    double& ultima_;
};

// The weighing rows of a batch (:ID_LOTE_ABATE) in key order with what the slips read: "Item",
// "Espécie", "Número Carcaça1", "Peso", "Número Carcaça2", "Peso2", "Total", "Peso@", "SIGLA" (the
// typification's acronym, with the row: no query per weighing), "ID_TIPIFICACAO_GADO",
// "pesagem_unica", "SEQUENCIA_ABATE_REGISTRO" (the first slaughter registration's, 0 when none),
// "ID_CARCACA_PESAGEM", "ORIGEM".
std::string SqlPesagensRomaneio();

// The condition on a weighing row "c" of the totals statements: the batch (:LOTE_ABATE), the key
// range (:PRIMEIRA_CABECA, :ULTIMA_CABECA) and the species (:ID_ESPECIE_GADO, 0 for all).
const char* FiltroPesagensRomaneio();

} // namespace orbek
