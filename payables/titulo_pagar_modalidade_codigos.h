#pragma once
// The code lists of a payment instruction (orbek_fin.titulo_pagar_modalidade) as data: the paying
// banks with their dialog pages, the payment types per code family, and the per-tab value lists
// of purpose, account type, document type, clearing channel, contributor type, IPVA instalment and
// PIX key type. No widgets: the modality dialog builds its pages and lists from here, and the
// remittance writers read the same codes.
#include <optional>
#include <string>
#include <vector>

namespace orbek {

// One item of a value list: the stored code and the text the list shows.
struct ItemCodigoModalidade {
    std::string Codigo;
    std::string Texto;
};
using ListaCodigosModalidade = std::vector<ItemCodigoModalidade>;

// Where a paying bank's payment-type codes come from.
enum class FamiliaModalidade { Cnab240, BradescoAntigo, Hsbc, Unibanco, Citibank, ListaBanco };

// The boleto sub-page of a bank page: the typed-code edit and its "Tipo Lay-Out" choice, the
// supplier-bank and barcode-type fields with their labels and look-ups, the register button.
struct BoletoPaginaModalidade {
    std::string Codigo, Layout;
    std::string BancoFornecedor, NomeBanco, TipoCodBar, NomeTipo, PesquisaBanco, PesquisaTipo;
    bool ExigeBancoFornecedor = false;  // the supplier bank comes before the code
    bool CadastroBanco = false;         // has a "Cadastrar Bancos" button
    bool AparaCodigo = false;           // the code is trimmed before its tests
};

// The "Contas e Tributos com Código de Barras" sub-page: the collection barcode, the first of the
// four block fields (the others end in 2, 3, 4 instead of 1), the due date and the layout choice.
struct TributoPaginaModalidade {
    std::string CodigoBarra, Bloco1, Vencimento, Layout;
    // After a block error the focus goes to the barcode field (block 1 missing) or to block 1 (check
    // digit) instead of the block left.
    bool FocoPorErro = false;
    std::string LimpaLinha;  // clear-line button, empty when none
};

// A page of the modality dialog: one per paying bank (237 has two, told apart by the bank's
// supplier-payment layout).
struct PaginaBancoModalidade {
    int CodigoBanco;
    std::string Pagina;   // component name ("TabBrasil")
    std::string Titulo;   // caption ("Banco do Brasil")
    FamiliaModalidade Familia;
    // For 237 only: shown when the layout is "CNAB 240" (true) or anything else (false).
    std::optional<bool> LeiauteCnab240;
    BoletoPaginaModalidade Boleto;
    std::optional<TributoPaginaModalidade> Tributo;
};

// The layout name that separates the two Bradesco pages.
inline constexpr const char* kLeiauteCnab240Modalidade = "CNAB 240";

// The thirteen pages in the dialog's order.
const std::vector<PaginaBancoModalidade>& PaginasBancoModalidade();
// The page shown for a paying bank and its layout; null for a bank without a page.
const PaginaBancoModalidade* PaginaDoBancoModalidade(double CodigoBanco, const std::string& Leiaute);

// Payment types of a fixed family, in code order. For the CNAB 240 family, only those offered by
// the bank (1, 33, 237, 341, 356); the text is the first wording the pages use.
ListaCodigosModalidade ModalidadesPagamentoFamilia(FamiliaModalidade Familia, int CodigoBanco = 0);

// Value lists of FINALIDADE_DOC, TIPO_CONTA and TIPO_DOCUMENTO per tab. The tab keys are:
// FINALIDADE_DOC: "BradescoAntigoDocTed", "HsbcConta", "BrasilConta", "BoletoTributo" (Banco do
// Brasil and Real boleto tabs, tax tabs of Banco do Brasil, Real, Unibanco, Santander),
// "RealConta", "SantanderConta", "UnibancoConta", "ItauConta", "BoletoItauBradesco240",
// "TributoItauBradesco240", "Bradesco240Conta" (also the Bradesco CNAB 240 and Sofisa PIX tabs);
// TIPO_CONTA: "BradescoAntigoConta" (also DDA and HSBC account), "BradescoAntigoDocTed",
// "SantanderConta", "ItauConta" (also the Bradesco CNAB 240 and Sofisa PIX tabs, Banrisul account);
// TIPO_DOCUMENTO: "BradescoAntigoConta" (also DDA), "Safra".
// An unknown key gives an empty list.
ListaCodigosModalidade FinalidadesDocModalidade(const std::string& Aba);
ListaCodigosModalidade TiposContaModalidade(const std::string& Aba);
ListaCodigosModalidade TiposDocumentoModalidade(const std::string& Aba);

// CODIGO_COMPENSACAO offered by a paying bank's page (empty for a bank without the choice).
ListaCodigosModalidade CompensacoesModalidade(int CodigoBanco);

// TIPO_CONTRIBUINTE: "1" CNPJ, "2" CPF ...; with CpfPrimeiro the first two are swapped ("2" CNPJ,
// "1" CPF), as on the tax tabs of Unibanco, Itaú, Santander, Sicoob, Sofisa and Banrisul.
ListaCodigosModalidade TiposContribuinteModalidade(bool CpfPrimeiro);

// NUMERO_PARCELA_NOTIFICACAO on the IPVA tabs; ComDpvat adds "0" (Itaú and Bradesco CNAB 240).
ListaCodigosModalidade ParcelasIpvaModalidade(bool ComDpvat);

// PIX key types ("05" Dados Bancários only on the Banrisul page).
ListaCodigosModalidade TiposChavePixModalidade(bool ComDadosBancarios);

// The text of a code in a list; empty when absent.
std::string TextoCodigoModalidade(const ListaCodigosModalidade& Lista, const std::string& Codigo);

} // namespace orbek
