#pragma once
// Data of the payment-instruction dialog beyond the fixed lists: the code groups of the four banks
// whose payment types come from the database (Banrisul 41, Safra 422, Sofisa 637, Sicoob 756), the
// GPS payment-code list and the Citibank branch list as the statements the look-ups run, and the
// field a barcode reading goes to. No widgets.
#include <string>
#include <vector>

namespace orbek {

// Code groups of a database-listed bank, each a comma-separated list text; empty when the bank
// has no such tab. A code is in a group when it occurs in the text (EmGrupoListaBanco).
struct GruposListaBanco {
    int Banco;
    const char* Conta;
    const char* Titulo;
    const char* Barra;
    const char* Tributo;
    const char* Pix;
};
const GruposListaBanco* GruposDoBancoLista(double Banco);
bool EmGrupoListaBanco(const char* Grupo, const std::string& Codigo);

// One GPS payment code: code, description of the official table, document type (1 DEBCAD,
// 2 reference, 3 CNPJ, 6 CEI, 7 NIT/PIS/PASEP, 8 benefit number, 9 collection-title number).
struct CodigoGps {
    int Codigo;
    const char* Descricao;
    char TipoDocumento;
};
const std::vector<CodigoGps>& CodigosGps();
// The statement that lists them: one SELECT from dual per code ("Código", "Descrição" padded with
// blanks, "Tipo documento"), joined by UNION ALL, ordered by "Tipo documento".
std::string SqlTipoDocUnb();

// The Citibank branches ("Código", "Filial") as one statement of SELECTs from dual.
std::string SqlFilialCitiBank();

// The dialog field a barcode reading goes to for the row's paying bank, payment type and the
// bank's layout; empty for a bank without a reader field.
std::string CampoLeitorCodBar(double Banco, const std::string& Modalidade, const std::string& Leiaute);

} // namespace orbek
