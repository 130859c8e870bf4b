#pragma once
// The records of the Banco Real supplier-payment file (CNAB 240, bank "356", file layout "040", lot
// layout "010" for bills and taxes, "030" otherwise): file and lot headers, segments A and B
// (credits, transfers and every modality without records of its own), J (slips, no J-52), O and W
// (bills with a barcode, FGTS), N (DARF, GPS, DARF Simples, GARE-SP, IPVA, licensing, DPVAT), lot
// and file trailers. Most tables are the Banco do Brasil ones (same positions), filled with this
// bank's values; a value that does not fit raises records::ErroCampo naming the item and field.
#include "banking/remittance/registros_brasil.h"
#include "banking/remittance/remessa_cnab240.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orbek::real {

inline constexpr std::string_view CodigoBancoReal = "356";

// The agreement field of both headers: the first 4 characters of codigo_agencia zero-filled to 4,
// the first 7 of numero_conta zero-filled to 7, then "PG".
std::string ConvenioReal(const db::DataSet& Parametro);

// The lot layout version of a modality: "010" for 11, 16 to 20 and 22 to 27; "030" otherwise.
std::string VersaoLoteReal(std::string_view Modalidade);

// Whether the file writes items of this modality: every one but the municipal taxes (19), for
// which the tax record has no layout.
bool ModalidadeReal(std::string_view Modalidade);

// The columns of an item the amounts read: the shared ones, the days late and the daily interest.
struct ColunasValoresReal {
    cnab240::ColunasValoresItem Base;
    double DiasAtraso = 0;
    double MoraDiaria = 0;
};
ColunasValoresReal ColunasValoresRealDaLinha(const db::DataSet& Arquivo);

// The amounts of an item: at most two additions (DESPESAS, then the fine, or the interest when
// there is no fine, for a late title; without DESPESAS the fine and the interest) and at most two
// deductions (the rebate, or the fixed discount in its place, and one discount); a transfer has
// neither. Valor is VALOR_BRUTO, what the bank pays; Nominal = Valor - additions + deductions.
// The daily discount counts the days from the payment date, so a file written again is the same.
cnab240::ValoresItem CalculaValoresReal(const ColunasValoresReal& Item, db::DateTime DataPagamento);

// The parts of a tax of segment N, in cents, adding up to the total paid (VALOR_BRUTO):
// principal = total - fine - interest (fine MULTA, interest VALOR_MORA); GPS: INSS value = total -
// other entities (the item's additions).
struct ValoresTributoReal {
    std::int64_t Total = 0;
    std::int64_t Principal = 0;
    std::int64_t Multa = 0;
    std::int64_t Juros = 0;
    std::int64_t OutrasEntidades = 0;
};
ValoresTributoReal ValoresTributoRealItem(const cnab240::Item& Item, std::string_view Modalidade);

const records::Registro& TabelaHeaderArquivoReal();
const records::Registro& TabelaSegmentoBReal();
const records::Registro& TabelaSegmentoNVeiculoReal();

std::string HeaderArquivoReal(const cnab240::Remessa& Remessa);
std::string HeaderLoteReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote);
std::string SegmentoAReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoBReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoJReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoOReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string SegmentoWReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
// By the lot's modality: 16 DARF, 17 GPS, 18 DARF Simples, 22-24 GARE-SP, 25-27 vehicle taxes
// (26, licensing, with "1" at 163). Another modality is a fault of the caller (records::ErroTabela).
std::string SegmentoNReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item);
std::string TrailerLoteReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros,
                            std::int64_t SomaCentavos);
std::string TrailerArquivoReal(const cnab240::Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros);

// The records of the file for the CNAB 240 lot walk.
class RegistrosReal : public cnab240::RegistrosCnab240 {
public:
    std::string HeaderArquivo(const cnab240::Remessa& R) const override { return HeaderArquivoReal(R); }
    std::string HeaderLote(const cnab240::Remessa& R, const db::DataSet& Lote) const override {
        return HeaderLoteReal(R, Lote);
    }
    // 11: O, then W for an FGTS payment; 16-18, 22-27: N; 30, 31: J; any other: A, B.
    std::vector<cnab240::FuncaoSegmento> Segmentos(const db::DataSet& Lote, const db::DataSet& Arquivo) const override;
    cnab240::ValoresItem Valores(const db::DataSet& Arquivo, db::DateTime DataPagamento) const override;
    std::string TrailerLote(const cnab240::Remessa& R, const db::DataSet& Lote, std::int64_t QtdeRegistros,
                            std::int64_t SomaCentavos) const override {
        return TrailerLoteReal(R, Lote, QtdeRegistros, SomaCentavos);
    }
    std::string TrailerArquivo(const cnab240::Remessa& R, const db::DataSet& Lote,
                               std::int64_t QtdeRegistros) const override {
        return TrailerArquivoReal(R, Lote, QtdeRegistros);
    }
};

// Where the records carry the items' amounts and the lot totals, for the re-check.
PosicoesValoresRemessa PosicoesValoresReal();

} // namespace orbek::real
