#pragma once
// The CNAB 240 supplier-payment remittance: the lot walk every CNAB 240 writer shares (file header,
// one lot per pair of service type and payment modality with its header, the items' segments and
// its trailer, the file trailer, and the counters the re-check reads), and the generic writer of
// any bank (ex_gera_pagamento_eletronico_cnab240). A bank with records of its own derives from
// RegistrosCnab240 and passes them to EscreveLotesCnab240 from its writer's EscreveRegistros.
#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/remessa_pagamento.h"

#include <functional>
#include <string>
#include <vector>

namespace orbek::cnab240 {

// One detail record of an item: its line from the batch, the lot and the item.
using FuncaoSegmento = std::function<std::string(const Remessa&, const db::DataSet& Lote, const Item&)>;

// The records a CNAB 240 file is made of; by default the generic ones of cnab240_registros.h.
class RegistrosCnab240 {
public:
    virtual ~RegistrosCnab240() = default;
    virtual std::string HeaderArquivo(const Remessa& R) const { return cnab240::HeaderArquivo(R); }
    virtual std::string HeaderLote(const Remessa& R, const db::DataSet& Lote) const { return cnab240::HeaderLote(R, Lote); }
    // The detail records of the current item (Q_Arquivo's row) of a lot, in order: A and B for
    // credits and transfers, J and J-52 for boletos, O (and W for FGTS) for bills, N for tributes.
    // A modality without records gives none (the writer refuses such items in its validation).
    virtual std::vector<FuncaoSegmento> Segmentos(const db::DataSet& Lote, const db::DataSet& Arquivo) const;
    // The amounts of the current item paid on DataPagamento (a bank with its own rules overrides).
    virtual ValoresItem Valores(const db::DataSet& Arquivo, db::DateTime DataPagamento) const {
        return ValoresItemDaLinha(Arquivo, DataPagamento);
    }
    virtual std::string TrailerLote(const Remessa& R, const db::DataSet& Lote, std::int64_t QtdeRegistros,
                                    std::int64_t SomaCentavos) const {
        return cnab240::TrailerLote(R, Lote, QtdeRegistros, SomaCentavos);
    }
    virtual std::string TrailerArquivo(const Remessa& R, const db::DataSet& Lote, std::int64_t QtdeRegistros) const {
        return cnab240::TrailerArquivo(R, Lote, QtdeRegistros);
    }
    // True when every record of one item carries the same sequence number (the item's place in its
    // lot); false when each detail record is numbered on its own.
    virtual bool SequenciaPorItem() const { return false; }
    // True when a batch without lots still gets the file header and trailer.
    virtual bool ArquivoSemLotes() const { return false; }
};

// Whether the generic records write items of this modality (trimmed).
bool ModalidadeComRegistros(const std::string& Modalidade);

// The lot walk: Q_Lote opened on the batch; for every lot the header, Q_Arquivo reopened on the
// lot's items (its modality and service type), every item's segments with its sequence, the lot
// trailer; the file header before the first lot and the file trailer after the last. Counts
// QtdeDetalhes (detail records), TotalGerado (the items' amounts as written), RegistrosControle
// (headers and trailers) and RegistrosGerados (every record) for the re-check.
void EscreveLotesCnab240(ExecucaoRemessa& Execucao, const RegistrosCnab240& Registros);

// Where the generic records carry the items' amounts (A, J, N, O) and the lot totals.
PosicoesValoresRemessa PosicoesValoresCnab240();

// The generic CNAB 240 writer of any bank: the bank code, name, layout version and density come
// from the paying account's bank row.
class EscritorCnab240 : public EscritorRemessaPagamento {
public:
    std::string Programa() const override { return "/*PRG #7863*/"; }
    bool EscreveModalidade(const std::string& Modalidade) const override { return ModalidadeComRegistros(Modalidade); }
    bool LotesPorFinalidade() const override { return true; }
    void ValidaItem(ExecucaoRemessa& Execucao) override;
    std::optional<std::string> CodigoBarrasItem(const db::DataSet& Arquivo) const override {
        return cnab240::CodigoBarrasJouO(Arquivo);
    }
    void EscreveRegistros(ExecucaoRemessa& Execucao) override;
    PosicoesValoresRemessa PosicoesValores() const override { return PosicoesValoresCnab240(); }
};

// Whether the first 10 characters of a title number, without their first "-" and then their first
// "/", read as a number (the rule of modality 01 with document type 01 or 03).
bool NumeroTituloValido(const std::string& NumeroTitulo);

// The messages of the generic writer's validation, exactly as shown.
namespace mensagens {
extern const char* const BancoFornecedor;
extern const char* const AgenciaDigito;
extern const char* const AgenciaConta;
extern const char* const Carteira31;
extern const char* const CodigoBarras31;
extern const char* const FatorVencimento31;
extern const char* const NumeroTitulo01;
extern const char* const ReceitaBruta18;
std::string LeiauteBanco(const std::string& CodigoBanco);
} // namespace mensagens

} // namespace orbek::cnab240
