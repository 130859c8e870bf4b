#include "banking/remittance/registros_hsbc.h"

#include "banking/remittance/registros_real.h"
#include "frame/rotinas.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace orbek::hsbc {

namespace rec = orbek::records;
using cnab240::Campos;
using cnab240::ColunaAparada;
using cnab240::TextoColuna;
using cnab240::UmDos;
using cnab240::ValorColuna;

namespace {

rec::Campo brancosHsbc(int Inicio, int Fim)
{
    return {Inicio, Fim, 'X', "Brancos", rec::brancos()};
}

rec::Campo valorHsbc(int Inicio, int Fim, std::string_view Titulo)
{
    return {Inicio, Fim, '9', std::string(Titulo), rec::emCentavos()};
}

rec::Formato nomeHsbc(int n)
{
    return rec::primeiros(n) | rec::maiusculas() | rec::semAcentos();
}

// Positions 18-102 of both headers: the company's CNPJ, its code at the bank, agency, account and
// name. The file header writes the account digit as stored, the lot header its first character.
Campos empresaHsbc(bool PrimeiroDigito)
{
    return {
        {18, 18, '9', "Tipo de inscrição da empresa", rec::constante("2")},
        {19, 32, '9', "CNPJ da empresa"},
        {33, 38, '9', "Código da empresa"},
        brancosHsbc(39, 52),
        {53, 57, '9', "Agência"},
        brancosHsbc(58, 58),
        {59, 70, '9', "Conta"},
        PrimeiroDigito ? rec::Campo{71, 71, 'X', "Dígito da conta", rec::primeiros(1) | rec::maiusculas()}
                       : rec::Campo{71, 71, 'X', "Dígito da conta", rec::maiusculas()},
        brancosHsbc(72, 72),
        {73, 102, 'X', "Nome da empresa", nomeHsbc(30)},
    };
}

void poeEmpresaHsbc(rec::Linha& l, const cnab240::Remessa& r)
{
    const db::DataSet& p = r.Parametro;
    l.poe("CNPJ da empresa", InscricaoHsbc(TextoColuna(p, "cnpj_empresa")))
        .poe("Código da empresa", ColunaAparada(p, "identificacao_empresa"))
        .poe("Agência", ColunaAparada(p, "codigo_agencia"))
        .poe("Conta", ColunaAparada(p, "numero_conta_hsbc"))
        .poe("Dígito da conta", ColunaAparada(p, "digito_conta_hsbc"))
        .poe("Nome da empresa", ValorColuna(p, "razao_social_empresa"));
}

// Positions 15-17 of A and J: movement "0" and instruction "00".
Campos movimentoHsbc()
{
    return {
        {15, 15, '9', "Tipo de movimento", rec::constante("0")},
        {16, 17, '9', "Instrução de movimento", rec::constante("00")},
    };
}

} // namespace

bool ModalidadeBoletoHsbc(std::string_view m) { return m == "30" || m == "31"; }

bool ModalidadeHsbc(std::string_view m)
{
    return UmDos(m, {"01", "02", "03", "05", "07", "34"}) || ModalidadeBoletoHsbc(m);
}

std::string InscricaoHsbc(std::string_view Documento)
{
    return Numero15Digitos(Documento).substr(1);
}

ContaFavorecidoHsbc ContaFavorecidoHsbcDaLinha(const db::DataSet& a)
{
    const std::string m = ColunaAparada(a, "MODALIDADE_PAGAMENTO");
    ContaFavorecidoHsbc c;
    c.Agencia = UmDos(m, {"05", "07", "34"}) ? "00000" : ColunaAparada(a, "CODIGO_AGENCIA_FORNECEDOR");
    if (m == "02" || m == "34") {
        c.Conta = std::string(12, '0');
        c.Digito = "0";
    } else if (m == "07") {
        c.Conta = std::string(12, '1');
        c.Digito = "1";
    } else {
        c.Conta = ColunaAparada(a, "CONTA_CORRENTE_HSBC");
        const std::string digito = ColunaAparada(a, "DIGITO_CONTA_CORRENTE_HSBC");
        c.Digito = digito.empty() ? " " : digito.substr(0, 1);
    }
    return c;
}

std::int64_t JurosSegmentoJHsbc(const cnab240::ValoresItem& v)
{
    return v.Deducoes <= 0 && v.Acrescimos > 0 ? v.Acrescimos : 0;
}

// ---- Tables ----

const rec::Registro& TabelaHeaderArquivoHsbc()
{
    static const rec::Registro r = cnab240::CompoeRegistro("Header de arquivo", {
        cnab240::CamposControle('0', "0000"),
        {brancosHsbc(9, 17)},
        empresaHsbc(false),
        {
            {103, 132, 'X', "Nome do banco", nomeHsbc(30)},
            brancosHsbc(133, 142),
            {143, 143, '9', "Remessa", rec::constante("1")},
            {144, 151, '9', "Data de geração", rec::data("DDMMYYYY")},
            {152, 157, '9', "Hora de geração", rec::hora("HHMMSS")},
            {158, 163, '9', "Sequência do arquivo"},
            {164, 166, '9', "Versão do leiaute do arquivo", rec::constante("020")},
            {167, 171, '9', "Densidade de gravação", rec::constante("01600")},
            {172, 174, 'X', "Serviço", rec::constante("CPG")},
            {175, 177, 'X', "Ano com quatro dígitos", rec::constante("Y2K")},
            brancosHsbc(178, 240),
        },
    });
    return r;
}

const rec::Registro& TabelaHeaderLoteHsbc()
{
    static const rec::Registro r = cnab240::CompoeRegistro("Header de lote", {
        cnab240::CamposControle('1'),
        {
            {9, 9, 'X', "Operação", rec::constante("C")},
            {10, 11, '9', "Tipo de serviço"},
            {12, 13, '9', "Forma de lançamento"},
            {14, 16, '9', "Versão do leiaute do lote", rec::constante("020")},
            brancosHsbc(17, 17),
        },
        empresaHsbc(true),
        {
            brancosHsbc(103, 142),
            {143, 172, 'X', "Endereço da empresa", nomeHsbc(30)},
            brancosHsbc(173, 192),
            {193, 212, 'X', "Cidade da empresa", nomeHsbc(20)},
            {213, 217, '9', "CEP da empresa"},
            {218, 220, '9', "Complemento do CEP da empresa"},
            {221, 222, 'X', "UF da empresa", nomeHsbc(2)},
            {223, 223, 'X', "Indicador", rec::constante("N")},
            brancosHsbc(224, 240),
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoAHsbc()
{
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento A", {
        cnab240::CamposDetalhe('A'),
        movimentoHsbc(),
        {
            {18, 20, 'X', "Câmara de compensação", nomeHsbc(3)},
            {21, 23, '9', "Banco do favorecido"},
            {24, 28, '9', "Agência do favorecido"},
            brancosHsbc(29, 29),
            {30, 41, '9', "Conta do favorecido"},
            {42, 42, 'X', "Dígito da conta do favorecido"},
            brancosHsbc(43, 43),
            {44, 73, 'X', "Nome do favorecido", nomeHsbc(30)},
            {74, 89, 'X', std::string(cnab240::campo::NumeroPagamento)},
            brancosHsbc(90, 93),
            {94, 101, '9', "Data do lançamento", rec::data("DDMMYYYY") | rec::zerosSemData()},
            {102, 104, 'X', "Moeda", rec::constante("R$ ")},
            brancosHsbc(105, 121),
            valorHsbc(122, 134, cnab240::campo::ValorPagamento),
            {135, 135, 'X', "Indicador", rec::constante("N")},
            brancosHsbc(136, 229),
            {230, 230, '9', "Aviso", rec::constante("0")},
            brancosHsbc(231, 240),
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoBHsbc()
{
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento B", {
        cnab240::CamposDetalhe('B'),
        {
            brancosHsbc(15, 17),
            {18, 18, '9', "Tipo de inscrição do favorecido"},
            {19, 32, '9', "Inscrição do favorecido"},
            {33, 62, 'X', "Endereço do favorecido", nomeHsbc(30)},
            brancosHsbc(63, 82),
            {83, 97, 'X', "Bairro do favorecido", nomeHsbc(15)},
            {98, 117, 'X', "Cidade do favorecido", nomeHsbc(20)},
            {118, 122, 'X', "CEP do favorecido"},
            {123, 125, 'X', "Complemento do CEP do favorecido"},
            {126, 127, 'X', "UF do favorecido", rec::maiusculas()},
            brancosHsbc(128, 240),
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoDHsbc()
{
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento D", {
        cnab240::CamposDetalhe('D'),
        {
            brancosHsbc(15, 39),
            {40, 53, '9', "Inscrição do contribuinte"},
            {54, 57, '9', "Código de pagamento"},
            {58, 63, '9', "Competência"},
            valorHsbc(64, 78, "Valor principal"),
            {79, 93, '9', "Valor de outras entidades", rec::zeros()},
            valorHsbc(94, 108, "Juros e multa"),
            brancosHsbc(109, 240),
        },
    });
    return r;
}

const rec::Registro& TabelaSegmentoJHsbc()
{
    static const rec::Registro r = cnab240::CompoeRegistro("Segmento J", {
        cnab240::CamposDetalhe('J'),
        movimentoHsbc(),
        {
            {18, 20, '9', "Código de barras: banco"},
            {21, 21, '9', "Código de barras: moeda", rec::constante("9")},
            {22, 22, 'X', "Código de barras: dígito"},
            {23, 26, '9', "Código de barras: fator de vencimento"},
            valorHsbc(27, 36, "Código de barras: valor"),
            {37, 61, 'X', "Código de barras: campo livre", rec::maiusculas() | rec::semAcentos()},
            {62, 91, 'X', "Nome do favorecido", nomeHsbc(30)},
            {92, 99, '9', "Data de vencimento"},
            brancosHsbc(100, 101),
            valorHsbc(102, 114, "Valor nominal"),
            brancosHsbc(115, 116),
            valorHsbc(117, 129, "Desconto e abatimento"),
            brancosHsbc(130, 131),
            valorHsbc(132, 144, "Juros e multa"),
            {145, 152, '9', std::string(cnab240::campo::DataPagamento), rec::data("DDMMYYYY")},
            brancosHsbc(153, 154),
            valorHsbc(155, 167, cnab240::campo::ValorPagamento),
            brancosHsbc(168, 169),
            {170, 182, '9', "Quantidade da moeda", rec::zeros()},
            {183, 202, 'X', std::string(cnab240::campo::NumeroPagamento), nomeHsbc(20)},
            brancosHsbc(203, 224),
            {225, 225, 'X', "Indicador", rec::constante("N")},
            brancosHsbc(226, 240),
        },
    });
    return r;
}

namespace {

// The lot trailer: count and sum; a slip lot's has zeros at 43-57.
rec::Registro trailerLoteHsbc(bool Boleto)
{
    Campos cauda = Boleto ? Campos{brancosHsbc(42, 42), {43, 57, '9', "Zeros", rec::zeros()}, brancosHsbc(58, 240)}
                          : Campos{brancosHsbc(42, 240)};
    return cnab240::CompoeRegistro("Trailer de lote", {
        cnab240::CamposControle('5'),
        {
            brancosHsbc(9, 17),
            {18, 23, '9', std::string(cnab240::campo::QtdeRegistrosLote)},
            brancosHsbc(24, 26),
            valorHsbc(27, 41, cnab240::campo::SomaValores),
        },
        cauda,
    });
}

} // namespace

const rec::Registro& TabelaTrailerLoteHsbc()
{
    static const rec::Registro r = trailerLoteHsbc(false);
    return r;
}

const rec::Registro& TabelaTrailerLoteBoletoHsbc()
{
    static const rec::Registro r = trailerLoteHsbc(true);
    return r;
}

const rec::Registro& TabelaTrailerArquivoHsbc()
{
    static const rec::Registro r = cnab240::CompoeRegistro("Trailer de arquivo", {
        cnab240::CamposControle('9', "9999"),
        {
            brancosHsbc(9, 17),
            {18, 23, '9', std::string(cnab240::campo::QtdeLotes)},
            {24, 29, '9', std::string(cnab240::campo::QtdeRegistros)},
            brancosHsbc(30, 240),
        },
    });
    return r;
}

// ---- Records ----

std::string HeaderArquivoHsbc(const cnab240::Remessa& Remessa)
{
    rec::Linha l(TabelaHeaderArquivoHsbc());
    cnab240::PoeControle(l, Remessa, nullptr);
    poeEmpresaHsbc(l, Remessa);
    l.poe("Nome do banco", ValorColuna(Remessa.Parametro, "banco"))
        .poe("Data de geração", Remessa.Agora)
        .poe("Hora de geração", Remessa.Agora)
        .poe("Sequência do arquivo", ValorColuna(Remessa.Pagamento, "numero_pagamento"));
    return l.monta("Arquivo");
}

std::string HeaderLoteHsbc(const cnab240::Remessa& Remessa, const db::DataSet& Lote)
{
    const std::string m = cnab240::ModalidadeLote(Lote);
    const db::DataSet& p = Remessa.Parametro;
    rec::Linha l(TabelaHeaderLoteHsbc());
    cnab240::PoeControle(l, Remessa, &Lote);
    poeEmpresaHsbc(l, Remessa);
    l.poe("Tipo de serviço", ModalidadeBoletoHsbc(m) ? std::string("01") : ColunaAparada(Lote, "finalidade_doc"))
        .poe("Forma de lançamento", m)
        .poe("Endereço da empresa", ValorColuna(p, "endereco"))
        .poe("Cidade da empresa", ValorColuna(p, "cidade"))
        .poe("CEP da empresa", ColunaAparada(p, "cep"))
        .poe("Complemento do CEP da empresa", ColunaAparada(p, "complemento_cep"))
        .poe("UF da empresa", ValorColuna(p, "uf"));
    return l.monta("Lote " + TextoColuna(Lote, "numero_lote"));
}

std::string SegmentoAHsbc(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    const ContaFavorecidoHsbc c = ContaFavorecidoHsbcDaLinha(a);
    rec::Linha l(TabelaSegmentoAHsbc());
    cnab240::PoeDetalhe(l, Remessa, Lote, Item);
    l.poe("Câmara de compensação", ValorColuna(a, "CODIGO_COMPENSACAO"))
        .poe("Banco do favorecido", ColunaAparada(a, "CODIGO_BANCO_FORNECEDOR"))
        .poe("Agência do favorecido", c.Agencia)
        .poe("Conta do favorecido", c.Conta)
        .poe("Dígito da conta do favorecido", c.Digito)
        .poe("Nome do favorecido", ValorColuna(a, "RAZAO_SOCIAL_FAVORECIDO"))
        // A transfer sits in the lot of its purpose, beside payments: "T" before its key names it
        // on its way back (a title's item and a transfer item may share a number).
        .poe(cnab240::campo::NumeroPagamento,
             (ColunaAparada(a, "TIPO") == "T" ? "T" : "") + ColunaAparada(a, "SEQUENCIAL_ITEM_PAGAMENTO"))
        .poe("Data do lançamento", ValorColuna(a, "DATA_VENCIMENTO_SEM_FORMATO"))
        .poe(cnab240::campo::ValorPagamento, rec::Centavos{Item.Valores.Valor});
    return l.monta(cnab240::ContextoItem(a));
}

std::string SegmentoBHsbc(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    // The postal code by its digits, whether stored "78000-100" or "78000100".
    const std::string cep = SomenteNumeros(TextoColuna(a, "CEP_FORNECEDOR"));
    rec::Linha l(TabelaSegmentoBHsbc());
    cnab240::PoeDetalhe(l, Remessa, Lote, Item);
    l.poe("Tipo de inscrição do favorecido", cnab240::TipoInscricaoColuna(a, "TIPO_PESSOA_FAVORECIDO"))
        .poe("Inscrição do favorecido", InscricaoHsbc(TextoColuna(a, "CNPJ_FAVORECIDO")))
        .poe("Endereço do favorecido", ValorColuna(a, "ENDERECO_FORNECEDOR"))
        .poe("Bairro do favorecido", ValorColuna(a, "BAIRRO_FORNECEDOR"))
        .poe("Cidade do favorecido", ValorColuna(a, "CIDADE_FORNECEDOR"))
        .poe("CEP do favorecido", cep.substr(0, 5))
        .poe("Complemento do CEP do favorecido", cep.size() > 5 ? cep.substr(5, 3) : std::string())
        .poe("UF do favorecido", ColunaAparada(a, "UF_FORNECEDOR"));
    return l.monta(cnab240::ContextoItem(a));
}

std::string SegmentoDHsbc(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    const std::string vencimento = ColunaAparada(a, "DATA_VENCIMENTO");  // DDMMYYYY
    rec::Linha l(TabelaSegmentoDHsbc());
    cnab240::PoeDetalhe(l, Remessa, Lote, Item);
    l.poe("Inscrição do contribuinte", InscricaoHsbc(TextoColuna(a, "CNPJ_FAVORECIDO")))
        .poe("Código de pagamento", ColunaAparada(a, "CODIGO_PARAMETRO_PAG_INSS"))
        .poe("Competência", vencimento.size() > 2 ? vencimento.substr(2, 6) : std::string())
        .poe("Valor principal", rec::Centavos{Item.Valores.Valor - Item.Valores.Acrescimos})
        .poe("Juros e multa", rec::Centavos{Item.Valores.Acrescimos});
    return l.monta(cnab240::ContextoItem(a));
}

std::string SegmentoJHsbc(const cnab240::Remessa& Remessa, const db::DataSet& Lote, const cnab240::Item& Item)
{
    const db::DataSet& a = Item.Arquivo;
    const cnab240::ValoresItem& v = Item.Valores;
    rec::Linha l(TabelaSegmentoJHsbc());
    cnab240::PoeDetalhe(l, Remessa, Lote, Item);
    l.poe("Código de barras: banco", ColunaAparada(a, "CODIGO_BANCO_FORNECEDOR"))
        .poe("Código de barras: dígito", cnab240::CaractereTexto(ColunaAparada(a, "DIGITO_CODIGO_BARRA"), 0))
        .poe("Código de barras: fator de vencimento", ColunaAparada(a, "FATOR_VENCIMENTO"))
        .poe("Código de barras: valor", rec::Centavos{cnab240::CentavosColuna(a, "VALOR_DOCUMENTO")})
        .poe("Código de barras: campo livre", ValorColuna(a, "CAMPO_LIVRE"))
        .poe("Nome do favorecido", ValorColuna(a, "RAZAO_SOCIAL_FAVORECIDO"))
        .poe("Data de vencimento", ColunaAparada(a, "DATA_VENCIMENTO"))
        .poe("Valor nominal", rec::Centavos{v.Nominal})
        .poe("Desconto e abatimento", rec::Centavos{v.Deducoes > 0 ? v.Deducoes : 0})
        .poe("Juros e multa", rec::Centavos{JurosSegmentoJHsbc(v)})
        .poe(cnab240::campo::DataPagamento, ValorColuna(Remessa.Pagamento, "data_pagamento"))
        .poe(cnab240::campo::ValorPagamento, rec::Centavos{v.Valor})
        .poe(cnab240::campo::NumeroPagamento, ColunaAparada(a, "SEQUENCIAL_ITEM_PAGAMENTO"));
    return l.monta(cnab240::ContextoItem(a));
}

std::string TrailerLoteHsbc(const cnab240::Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros,
                            std::int64_t SomaCentavos)
{
    rec::Linha l(ModalidadeBoletoHsbc(cnab240::ModalidadeLote(Lote)) ? TabelaTrailerLoteBoletoHsbc()
                                                                : TabelaTrailerLoteHsbc());
    cnab240::PoeControle(l, Remessa, &Lote);
    l.poe(cnab240::campo::QtdeRegistrosLote, QtdeRegistros).poe(cnab240::campo::SomaValores, rec::Centavos{SomaCentavos});
    return l.monta("Lote " + TextoColuna(Lote, "numero_lote"));
}

std::string TrailerArquivoHsbc(const cnab240::Remessa& Remessa, const db::DataSet& Lote, std::int64_t QtdeRegistros)
{
    rec::Linha l(TabelaTrailerArquivoHsbc());
    cnab240::PoeControle(l, Remessa, nullptr);
    l.poe(cnab240::campo::QtdeLotes, Lote.IsEmpty() ? rec::ValorCampo(0) : ValorColuna(Lote, "qtde_lotes"))
        .poe(cnab240::campo::QtdeRegistros, QtdeRegistros);
    return l.monta("Arquivo");
}

std::vector<cnab240::FuncaoSegmento> RegistrosHsbc::Segmentos(const db::DataSet& Lote, const db::DataSet& Arquivo) const
{
    if (ModalidadeBoletoHsbc(cnab240::ModalidadeLote(Lote))) return {&SegmentoJHsbc};
    if (ColunaAparada(Arquivo, "MODALIDADE_PAGAMENTO") == "34") return {&SegmentoAHsbc, &SegmentoBHsbc, &SegmentoDHsbc};
    return {&SegmentoAHsbc, &SegmentoBHsbc};
}

cnab240::ValoresItem RegistrosHsbc::Valores(const db::DataSet& Arquivo, db::DateTime DataPagamento) const
{
    // Expenses and interest as additions, abatement and discount as deductions: Banco Real's rule.
    return real::CalculaValoresReal(real::ColunasValoresRealDaLinha(Arquivo), DataPagamento);
}

PosicoesValoresRemessa PosicoesValoresHsbc()
{
    PosicoesValoresRemessa p;
    for (const rec::Registro* r : {&TabelaSegmentoAHsbc(), &TabelaSegmentoJHsbc()})
        p.Pagamentos.push_back(ValorNoRegistro::DoRegistro(*r, cnab240::campo::ValorPagamento));
    // Both lot trailers carry the sum at 27-41; the credits' table (type "5" alone) tells both.
    p.TotaisLote.push_back(ValorNoRegistro::DoRegistro(TabelaTrailerLoteHsbc(), cnab240::campo::SomaValores));
    return p;
}

} // namespace orbek::hsbc
