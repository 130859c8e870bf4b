#pragma once
// The purchase-order list created hidden into F_OrdemCompra with its order query opened on one
// order, and the detail screen created on that query into F_OrdemCompraDetalhe, as the list's new
// and alter operations do. Freeing cancels a pending edit of the order row first.
#include "platform/ui/form.h"
#include "purchasing/ordem_compra_registro.h"
#include "purchasing/u_ordem_compra.h"
#include "purchasing/u_ordem_compra_detalhe.h"
#include "purchasing/u_ordem_compra_itens.h"
#include "tests/platform/ui/ui_fixture.h"

#include <QPointer>

#include <functional>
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

// What the header's look-ups leave in a new order's row for the demo rancher 501: rancher,
// owner, property with its CAR, buyer, slaughter destination and procedence.
inline void cabecalhoDemo(db::Query& o) {
    o["Código Pecuarista"].setAsFloat(501);
    o["ID_ENTIDADE_PROPRIETARIO"].setAsFloat(1001);
    o["ID_PECUARISTA"].setAsFloat(1001);
    o["ID_PROPRIEDADE_RURAL"].setAsFloat(2001);
    o["NUMERO_CAR"].setAsString("MT-5101803-1A2B3C4D5E6F7A8B9C0D1E2F3A4B5C6D");
    o["Código Funcionário"].setAsFloat(1);
    o["ID_DESTINO_ABATE"].setAsFloat(1);
    o["SIGLA"].setAsString("MT");
}

// Chooses a production line of the list's company lookup, as the user picks it.
inline void escolheLinha(TF_OrdemCompra& l, double linha) {
    for (int r = 0; r < l.Q_Empresa.RecordCount(); ++r)
        if (l.Q_Empresa.valueAt(r, l.Q_Empresa.FieldByName("ID_LINHA_PRODUCAO").index()).toDouble() == linha) {
            l.DBLookupComboBox1->setCurrentIndex(r);
            l.DBLookupComboBox1CloseUp(l.DBLookupComboBox1);
            return;
        }
}

// Opens the item dialog of a detail screen on a new item and runs f while it is shown; what f left
// unsaved is cancelled as the dialog closes.
inline void novoItemOrdem(TF_OrdemCompraDetalhe* tela, std::function<void(TF_OrdemCompraItens&)> f) {
    F_OrdemCompraItens = ui::create<TF_OrdemCompraItens>(tela);
    TF_OrdemCompraItens* d = F_OrdemCompraItens;
    d->Detalhe = tela;
    later([d, f] {
        f(*d);
        if (d->isVisible()) {
            if (d->MainTable && d->MainTable->State() != db::DataSetState::Browse) d->MainTable->Cancel();
            d->Close();
        }
    });
    d->NovoRegistro(tela->Q_Item_Ordem_Compra_Gado);
    d->Free();
}

} // namespace orbek::test
