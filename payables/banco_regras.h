#pragma once
// Rules of the bank register without a screen: the boleto field layout rows (next ORDEM, the
// column names a row may name, the copy of a bank's layout to another), the bank's default
// account chosen among its own agencies' accounts, the banks' barcode types, and the cheque print
// layout with its defaults.
#include "platform/db/database.h"
#include "platform/db/dataset.h"

#include <optional>
#include <string>
#include <vector>

namespace orbek {

// ---- Boleto field layout (orbek_fin.config_boleto) ----

// ORDEM of a new layout row: one more than the highest of the whole table, 0 when it is empty.
double ProximaOrdemConfigBoleto(db::Database& Banco);

// The columns a layout row may name: those of the payment instruction
// (orbek_fin.titulo_pagar_modalidade), in capitals and column order.
std::vector<std::string> NomesCamposConfigBoleto(db::Database& Banco);
// Whether Nome (any case, surrounding blanks ignored) is one of them; never for an empty name.
bool NomeCampoConfigBoletoValido(db::Database& Banco, const std::string& Nome);

// Layout kinds chosen for a copy.
struct TiposConfigBoleto {
    bool CodigoBarra = true;
    bool LinhaDigitavel = true;
    bool algum() const { return CodigoBarra || LinhaDigitavel; }
};
// Rows of a bank for the chosen kinds.
long long ContaConfigBoleto(db::Database& Banco, double CodigoBanco, TiposConfigBoleto Tipos);
// Replaces the destination's rows of the chosen kinds by copies of the origin's (same ORDEM, column,
// position, length, description and kind) in one transaction: a failure leaves both banks as they
// were. Refuses a destination equal to the origin ("Não é permitido fazer a copia para o mesmo
// banco!"). With no kind chosen nothing changes and false is returned.
bool CopiaConfigBoleto(db::Database& Banco, double Origem, double Destino, TiposConfigBoleto Tipos);

// ---- Default account ----

// The key of the account numbered NumeroConta among the accounts of the bank's own agencies (the
// lowest key when several); none when the bank has no such account or the number is blank.
std::optional<double> ContaCorrentePadraoBanco(db::Database& Banco, double CodigoBanco, const std::string& NumeroConta);

// ---- Barcode types (orbek_fin.tipo_codbar) ----

// The bank's default barcode type, 0 when it has none.
double BuscaTipoCodBarPadrao(db::Database& Banco, double CodigoBanco);
// The description of a bank's barcode type; empty when the bank has no such type.
std::string DescricaoTipoCodBar(db::Database& Banco, double IdTipoCodBar, double CodigoBanco);
// The barcode type after the supplier bank was left: a bank other than the one last applied gets
// its default type when it has one (UltimoBanco follows it); the same bank, or a bank without a
// default, keeps Tipo.
double TipoCodBarAposBanco(db::Database& Banco, double CodigoBanco, bool CampoPreenchido, double& UltimoBanco, double Tipo,
                           bool TemTipo);

// ---- Cheque print layout (orbek_fin.banco) ----

// The layout columns; all but QUANTIDADE_CHEQUES are stored as 0 when empty on insert.
const std::vector<std::string>& ColunasLayoutCheque();
// Fills the empty layout columns of a bank row being inserted (0; QUANTIDADE_CHEQUES 1).
void PreencheLayoutChequeVazio(db::DataSet& Banco);

// The cheque page of a bank row: columns of the printed page (width × cheques side by side) and the
// first column of the n-th cheque across the page (counting from 0).
struct PaginaCheque {
    int Linhas = 0;
    int Largura = 0;
    int Cheques = 1;
    bool Oitavos = false;  // eight lines per inch; else six
    int colunas() const { return Largura * Cheques; }
    int deslocamento(int n) const { return n * Largura; }
};
PaginaCheque PaginaChequeBanco(const db::DataSet& Banco);

} // namespace orbek
