#pragma once
// Fixture of the order-item tests: the library's "Data_Base" on this executable's own database
// (the demo rows: company 1 in quota mode with discount control, company 2 in price-table mode
// with negotiated prices), an order record over the list's order query and an item query wired
// to the item rules the way the screen wires them.
#include "platform/db/db.h"
#include "purchasing/ordem_compra_itens_regras.h"
#include "purchasing/ordem_compra_registro.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orbek::test {

inline db::Database& baseItens() {
    static db::Database* database = [] {
        auto* d = new db::Database(db::kDataBaseAlias);
        d->connect(connectionString());
        return d;
    }();
    return *database;
}

inline double escalar(const std::string& sql, const std::vector<db::Value>& valores = {}) {
    db::Query q(baseItens());
    q.SQL().setText(sql);
    for (std::size_t i = 0; i < valores.size(); ++i) q.Params(static_cast<int>(i)).setValue(valores[i]);
    q.Open();
    return q.IsEmpty() ? -1 : q.Fields(0).asFloat();
}

// The order record of one order, as the list's query gives it.
struct RegistroOrdem {
    db::Query MainTable;
    db::UpdateSQL UPD;
    explicit RegistroOrdem(double id) : MainTable(baseItens()) {
        ConfiguraOrdemCompra(MainTable, UPD);
        FiltroOrdemCompra f;
        f.Empresa = escalar("select codigo_empresa from orbek_pec.ordem_compra_gado where id_ordem_compra_gado = :ID", {id});
        f.IdOrdemCompraGado = id;
        for (std::size_t i = 0; i < f.Situacoes.size(); ++i) f.Situacoes[i] = SituacoesPadrao[i];
        AplicaFiltro(MainTable, f);
        MainTable.Open();
    }
};

// The items of an order with the item rules bound to its events.
struct ItensOrdem {
    RegistroOrdem registro;
    OrdemItens ordem;
    ParametrosItens param;
    DialogoItem dialogo;
    db::Query Q;
    db::UpdateSQL U;
    explicit ItensOrdem(double id) : registro(id), Q(baseItens()) {
        ordem = OrdemDe(registro.MainTable);
        param = LeParametrosItens(ordem.Empresa);
        ConfiguraItensOrdemCompra(Q, U);
        Q.AfterInsert = [this](db::DataSet& ds) { NovoItem(ds, ordem); };
        Q.BeforePost = [this](db::DataSet& ds) { ValidaItem(ds, ordem, param, dialogo); };
        Q.BeforeDelete = [this](db::DataSet& ds) { ExcluiDescontosItem(ds, ordem, param); };
        Q.ParamByName("ID_ORDEM_COMPRA_GADO").setAsFloat(id);
        Q.Open();
    }
    // A save or delete as the record form does it: post (or delete) and apply in one transaction,
    // rolled back on error.
    void grava() { emTransacao([this] { Q.Post(); }); }
    void exclui() { emTransacao([this] { Q.Delete(); }); }
    template <typename F>
    void emTransacao(F passo) {
        db::Database& d = baseItens();
        d.StartTransaction();
        try {
            passo();
            Q.ApplyUpdates();
            d.Commit();
        } catch (...) {
            if (d.InTransaction()) d.Rollback();
            throw;
        }
        Q.CommitUpdates();
    }
    void novo(const std::string& raca, double especie, double qtde, double peso, double valor) {
        Q.Append();
        Q["CODIGO_RACA"].setAsString(raca);
        Q["Código"].setAsFloat(especie);
        Q["Quantidade"].setAsFloat(qtde);
        Q["Média de Peso"].setAsFloat(peso);
        Q["Valor Arroba"].setAsFloat(valor);
    }
};

inline double descontosDaOrdem(double ordem, double especie = 0) {
    return escalar("select count(*) from orbek_pec.ordem_compra_tabela_desconto o "
                   "join orbek_pec.tabela_desconto t on t.id_tabela_desconto = o.id_tabela_desconto "
                   "join orbek_pec.classificacao_pesagem c on c.id_classificacao_pesagem = t.id_classificacao_pesagem "
                   "where o.id_ordem_compra_gado = :O and (:E::double precision = 0 or c.id_especie_gado = :E::double precision)",
                   {ordem, especie});
}

} // namespace orbek::test
