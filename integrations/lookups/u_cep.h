#pragma once
// U_CEP: TF_CEP ("Pesquisa CEP") resolves postal codes through the postal-code service (WS_CEP)
// and copies each resolved one into the city and postal-code tables (orbek_fin.cidade,
// orbek_fin.cep), so the rest of the system can join on them. The taxpayer-registry query owns
// one and calls Consulta; the address found stays in Dados until the next Consulta.
#include <string>

namespace orbek {

struct TDadosCEP {
    double IDCidade = 0;          // codigo_cidade of the city row (0 until synchronised)
    std::string CodigoMunicipio;  // IBGE municipality code
    std::string CEP;              // "NNNNN-NNN"
    std::string Endereco, UF, Municipio, Bairro;
};

// codigo_cidade of the city of the state with exactly that name; 0 when there is none.
double Q_Cidade(const std::string& UF, const std::string& Nome);

class TF_CEP {
public:
    // 0 found (Dados filled and the tables synchronised), -1 the service knows no such postal
    // code (nothing written), 9 any failure (nothing written). Lets no exception out.
    int Consulta(const std::string& pCEP);
    // Writes Dados into the city and postal-code tables: the missing rows of both, in one unit
    // (both or neither); existing rows are never updated.
    void SincronizaTabelas();
    // Dados.IDCidade = 0 and its texts emptied.
    void Inicializa();

    TDadosCEP Dados;
};

} // namespace orbek
