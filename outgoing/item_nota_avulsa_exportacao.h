#pragma once
// Rules of an item of a stand-alone outgoing note without any widget: the warehouse the material
// leaves from, the fixed assets the item writes off or moves (orbek_mat.item_nota_servico_bem) and
// the documents its exported goods came from (orbek_mat.item_nota_exportacao): incoming notes
// bought for indirect export and outgoing remittances that formed an export lot. Every value a
// user typed or chose is bound; the lot-remittance natures are read by a sub-select of each
// statement.
#include "platform/db/db.h"
#include "platform/db/errors.h"

#include <string>

namespace orbek {

// A refused action of the item's stock, asset or export data: its text and the field whose control
// takes the focus ("" none).
class RecusaExportacaoItem : public Refusal {
public:
    RecusaExportacaoItem(const std::string& Texto, Refusal::Kind Tipo, std::string Campo = {})
        : Refusal(Texto, Tipo), Campo(std::move(Campo)) {}
    std::string Campo;
};

// ---- Warehouse ----

// The warehouses of company :empresa that keep material :material ("Código", "Descrição").
std::string SqlPesquisaAlmoxarifado();
// The name of warehouse Almoxarifado when it belongs to Empresa and keeps Material; null when not.
db::Value NomeAlmoxarifado(db::Database& Banco, double Empresa, const db::Value& Almoxarifado, const db::Value& Material);

// ---- Fixed assets ----

// The item's asset links with the asset's code and description (parameter ID_ITEM_NOTA_SERVICO_BEM:
// the item's key, as the list names it).
std::string SqlBensItem();
// Insert, modify and delete of a link, keyed on ID_ITEM_NOTA_SERVICO_BEM.
void PreparaUpdBensItem(db::UpdateSQL& Upd);
// The active assets not yet linked to item :item ("Descrição", "Código", "ID").
std::string SqlPesquisaBens();
// Links stored for the item.
int QuantidadeBensItem(db::Database& Banco, const db::Value& Item);
// Links asset Bem to the item, written at once in its own transaction (or the caller's). Refused
// when the item already has Quantidade links (the quantity text, field QUANTIDADE), or when the
// asset is no longer active or already linked to the item. Returns the new link's id.
double IncluiBemItem(db::Database& Banco, const db::Value& Item, double Quantidade, const db::Value& Bem);
// Deletes one link at once.
void ExcluiBemItem(db::Database& Banco, const db::Value& Link);

// ---- Export links ----

// The item's links to incoming notes (parameter :item), with the note, its supplier and the
// quantity bought of the link's material.
std::string SqlItemExportacao();
// The item's links to remittance notes with the note, its client, the item's quantity and the lot
// balance left for each link (quantidade_lote).
std::string SqlItemExportacaoSaida();
// Insert, modify and delete of a link; Saida: a remittance link (sequencial_nota_saida written).
void PreparaUpdItemExportacao(db::UpdateSQL& Upd, bool Saida);
// A new link: its id from the sequence, the item, the material of the item's product.
void DefaultsItemExportacao(db::DataSet& Link, db::Database& Banco, const db::Value& Item, const std::string& Produto);
// The checks of a link before it is stored: R.E. and a positive quantity; a remittance link may
// not take more than the lot's balance, read again from the database.
void ChecaLinkExportacao(db::DataSet& Link, db::Database& Banco, bool Saida);

// The linked quantity of every link of the item against the item's quantity (its weight when its
// unit is "KG", exactly): "" when they are equal, else the "maior" or "menor" text.
std::string ValidaQuantidadeExportada(db::Database& Banco, db::DataSet& Item);

// The incoming notes bought for export (a 1501/2501 item) of product :produto that still have a
// balance of its material and are not yet linked to item :item for it.
std::string SqlPesquisaNotaEntrada();
// The incoming note Nota as a link shows it (nota_entrada, data_entrada, serie, fornecedor) when
// one of its items still has a balance; else the "nota não encontrada" warning.
void LeNotaEntradaExportacao(db::Database& Banco, const db::Value& Nota, db::Query& Resultado);
// The authorised remittance notes of lot-formation natures without export links of their own and
// with a lot balance left, one row per note.
std::string SqlPesquisaNotaRemessa();
// The remittance note Nota as a link shows it (NUMERO_DOCUMENTO, DATA_EMISSAO, SERIE, NOME_DEST,
// QUANTIDADE_LOTE), one row per item; none: the "nota não encontrada" warning.
void LeNotaRemessaExportacao(db::Database& Banco, const db::Value& Nota, db::Query& Resultado);

// The warning of a note that cannot be linked.
extern const char* const kNotaExportacaoNaoEncontrada;

} // namespace orbek
