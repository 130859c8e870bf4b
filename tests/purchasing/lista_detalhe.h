#pragma once
// The purchase-order list created hidden into F_OrdemCompra with its order query opened on one
// order, and the detail screen created on that query into F_OrdemCompraDetalhe, as the list's new
// and alter operations do. Freeing cancels a pending edit of the order row first.
#include "platform/ui/form.h"
#include "purchasing/ordem_compra_registro.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_detalhe.h"

#include <QPointer>

#include <string>

namespace orbek::test {

struct ListaComDetalhe {
    QPointer<TF_OrdemCompra> lista;
    QPointer<TF_OrdemCompraDetalhe> tela;

    ListaComDetalhe(double ordem, double empresa, const std::string& modo = "O") {
        lista = ui::create<TF_OrdemCompra>(nullptr);
        F_OrdemCompra = lista;
        lista->form = modo;
        FiltroOrdemCompra f;
        f.Empresa = empresa;
        f.IdOrdemCompraGado = ordem;
        for (std::size_t i = 0; i < f.Situacoes.size(); ++i) f.Situacoes[i] = SituacoesPadrao[i];
        AplicaFiltro(lista->MainTable, f);
        lista->MainTable.Open();
        tela = ui::create<TF_OrdemCompraDetalhe>(nullptr);
        F_OrdemCompraDetalhe = tela;
        tela->MainTable = &lista->MainTable;
    }
    ~ListaComDetalhe() { libera(); }
    // Frees both screens (once).
    void libera() {
        if (tela) tela->Free();
        if (lista) {
            if (lista->MainTable.Active() && lista->MainTable.State() != db::DataSetState::Browse)
                lista->MainTable.Cancel();
            lista->Free();
        }
        tela = nullptr;
        lista = nullptr;
    }
    ListaComDetalhe(const ListaComDetalhe&) = delete;
    ListaComDetalhe& operator=(const ListaComDetalhe&) = delete;

    TF_OrdemCompraDetalhe* operator->() const { return tela; }
    db::Query& ordem() const { return lista->MainTable; }
};

} // namespace orbek::test
