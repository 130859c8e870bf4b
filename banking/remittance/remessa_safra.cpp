#include "banking/remittance/remessa_safra.h"

#include "banking/remittance/cnab240_registros.h"
#include "banking/remittance/pagfor_bradesco.h"
#include "banking/remittance/texto_remessa.h"
#include "frame/rotinas.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/records/record_file.h"

#include <utility>
#include <vector>

namespace orbek::safra {

namespace rec = records;

namespace {

// Field titles the writer fills and the re-check reads.
constexpr const char* ValorPagamento = "Valor do pagamento";
constexpr const char* TotalPago = "Total pago";

std::vector<rec::Campo> parteComumSafra() {
    return {
        {1, 1, '9', "Tipo de registro", rec::constante("1")},
        {2, 3, '9', "Tipo de inscrição da empresa"},
        {4, 17, '9', "Inscrição da empresa", rec::primeiros(14)},
        {18, 25, '9', "Código da empresa", rec::primeiros(8)},
        {26, 28, 'X', "Brancos", rec::brancos()},
        {29, 35, '9', "Agência da empresa", rec::primeiros(7)},
        {36, 37, 'X', "Brancos", rec::brancos()},
        {38, 62, 'X', "Número do documento da empresa"},
        {63, 76, '9', "Inscrição do favorecido", rec::soDigitos()},
        {77, 79, 'X', "Tipo de documento", rec::maiusculas() | rec::semAcentos()},
        {80, 89, 'X', "Número do título"},
        {90, 90, '9', "Constante 1", rec::constante("1")},
        {91, 106, 'X', "Brancos", rec::brancos()},
        {107, 107, 'X', "Tipo de inscrição do favorecido"},
        {108, 108, 'X', "Constante C", rec::constante("C")},
        {109, 110, '9', "Forma de pagamento"},
        {111, 120, '9', "Chave do título", rec::inteiro()},
        {121, 126, '9', "Data de vencimento", rec::data("DDMMYY") | rec::zerosSemData()},
        {127, 139, '9', "Valor nominal", rec::emCentavos()},
        {140, 142, 'X', "Modalidade", rec::primeiros(3)},
    };
}

// The fields every variant ends with (361-394 less the credit's agency digit).
void poeFechoVariante(std::vector<rec::Campo>& c, bool digitoAgencia) {
    c.push_back({361, 366, '9', "Data do pagamento", rec::data("DDMMYY")});
    c.push_back({367, 379, '9', ValorPagamento, rec::emCentavos()});
    c.push_back({380, 383, 'X', "Moeda", rec::constante("R$  ")});
    if (digitoAgencia) {
        c.push_back({384, 391, 'X', "Brancos", rec::brancos()});
        c.push_back({392, 392, 'X', "Dígito da agência do favorecido", rec::primeiros(1)});
        c.push_back({393, 394, 'X', "Brancos", rec::brancos()});
    } else {
        c.push_back({384, 394, 'X', "Brancos", rec::brancos()});
    }
    c.push_back({395, 400, '9', "Sequência", rec::inteiro()});
}

rec::Campo nomeFavorecidoSafra() {
    return {264, 293, 'X', "Nome do favorecido", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()};
}

rec::Registro detalheCredito() {
    std::vector<rec::Campo> c = parteComumSafra();
    c.insert(c.end(), {
        {143, 145, '9', "Banco do favorecido"},
        {146, 152, '9', "Agência do favorecido", rec::primeiros(7)},
        {153, 155, '9', "Zeros", rec::zeros()},
        {156, 165, '9', "Conta do favorecido", rec::primeiros(10)},
        {166, 185, 'X', "Brancos", rec::brancos()},
        {186, 192, '9', "Agência da empresa (variante)", rec::primeiros(7)},
        {193, 208, 'X', "Brancos", rec::brancos()},
        {209, 216, '9', "ISPB do banco do favorecido", rec::primeiros(8)},
        {217, 247, 'X', "Brancos", rec::brancos()},
        {248, 263, '9', "Zeros", rec::zeros()},
        nomeFavorecidoSafra(),
        {294, 347, 'X', "Brancos", rec::brancos()},
        {348, 360, '9', "Zeros", rec::zeros()},
    });
    poeFechoVariante(c, true);
    return {"Detalhe (crédito)", 400, std::move(c)};
}

rec::Registro detalheCheque() {
    std::vector<rec::Campo> c = parteComumSafra();
    c.insert(c.end(), {
        {143, 165, '9', "Zeros", rec::zeros()},
        {166, 185, 'X', "Brancos", rec::brancos()},
        {186, 192, '9', "Zeros", rec::zeros()},
        {193, 247, 'X', "Brancos", rec::brancos()},
        {248, 263, '9', "Zeros", rec::zeros()},
        nomeFavorecidoSafra(),
        {294, 347, 'X', "Brancos", rec::brancos()},
        {348, 360, '9', "Zeros", rec::zeros()},
    });
    poeFechoVariante(c, false);
    return {"Detalhe (cheque)", 400, std::move(c)};
}

rec::Registro detalheCobranca() {
    std::vector<rec::Campo> c = parteComumSafra();
    c.insert(c.end(), {
        {143, 145, '9', "Banco do boleto", rec::primeiros(3)},
        {146, 165, '9', "Zeros", rec::zeros()},
        {166, 185, 'X', "Brancos", rec::brancos()},
        {186, 192, '9', "Agência da empresa (variante)", rec::primeiros(7)},
        {193, 208, '9', "Nosso número"},
        {209, 247, 'X', "Brancos", rec::brancos()},
        {248, 250, '9', "Banco do boleto (deduções)"},
        {251, 263, '9', "Valor das deduções", rec::emCentavos()},
        nomeFavorecidoSafra(),
        {294, 303, 'X', "Brancos", rec::brancos()},
        {304, 347, '9', "Código de barras", rec::primeiros(44)},
        {348, 360, '9', "Valor dos acréscimos", rec::emCentavos()},
    });
    poeFechoVariante(c, false);
    return {"Detalhe (cobrança)", 400, std::move(c)};
}

std::string aparadoSafra(const db::DataSet& d, std::string_view coluna) { return cnab240::ColunaAparada(d, coluna); }

} // namespace

GrupoSafra GrupoModalidadeSafra(std::string_view Modalidade) {
    const std::string m = AparaTexto(Modalidade);
    if (cnab240::UmDos(m, {"CC", "DOC", "TED"})) return GrupoSafra::Credito;
    if (m == "CHQ") return GrupoSafra::Cheque;
    return GrupoSafra::Cobranca;
}

const rec::Registro& TabelaHeaderSafra() {
    static const rec::Registro t{"Header do arquivo", 400, {
        {1, 1, '9', "Tipo de registro", rec::constante("0")},
        {2, 2, '9', "Código da remessa", rec::constante("1")},
        {3, 9, 'X', "Literal da remessa", rec::constante("REMESSA")},
        {10, 11, '9', "Código do serviço", rec::constante("11")},
        {12, 26, 'X', "Literal do serviço", rec::constante("PAGTOS FORNECED")},
        {27, 34, '9', "Código da empresa", rec::primeiros(8)},
        {35, 35, 'X', "Constante S", rec::constante("S")},
        {36, 37, 'X', "Brancos", rec::brancos()},
        {38, 44, '9', "Agência da empresa", rec::primeiros(7)},
        {45, 46, 'X', "Brancos", rec::brancos()},
        {47, 76, 'X', "Nome da empresa", rec::primeiros(30) | rec::maiusculas() | rec::semAcentos()},
        {77, 79, '9', "Código do banco", rec::primeiros(3)},
        {80, 94, 'X', "Nome do banco", rec::primeiros(15) | rec::maiusculas() | rec::semAcentos()},
        {95, 100, '9', "Data da gravação", rec::data("DDMMYY")},
        {101, 387, 'X', "Brancos", rec::brancos()},
        {388, 388, 'X', "Constante S", rec::constante("S")},
        {389, 394, '9', "Número da remessa", rec::primeiros(6)},
        {395, 400, '9', "Sequência", rec::constante("000001")},
    }};
    return t;
}

const rec::Registro& TabelaDetalheSafra(GrupoSafra Grupo) {
    static const rec::Registro credito = detalheCredito();
    static const rec::Registro cheque = detalheCheque();
    static const rec::Registro cobranca = detalheCobranca();
    switch (Grupo) {
    case GrupoSafra::Credito: return credito;
    case GrupoSafra::Cheque: return cheque;
    case GrupoSafra::Cobranca: break;
    }
    return cobranca;
}

const rec::Registro& TabelaTrailerSafra() {
    static const rec::Registro t{"Trailer do arquivo", 400, {
        {1, 1, '9', "Tipo de registro", rec::constante("9")},
        {2, 124, 'X', "Brancos", rec::brancos()},
        {125, 139, '9', TotalPago, rec::emCentavos()},
        {140, 248, 'X', "Brancos", rec::brancos()},
        {249, 263, '9', "Total dos acréscimos", rec::emCentavos()},
        {264, 345, 'X', "Brancos", rec::brancos()},
        {346, 360, '9', "Total das deduções", rec::emCentavos()},
        {361, 364, 'X', "Brancos", rec::brancos()},
        {365, 379, '9', "Total pago (repetido)", rec::emCentavos()},
        {380, 394, 'X', "Brancos", rec::brancos()},
        {395, 400, '9', "Sequência", rec::inteiro()},
    }};
    return t;
}

TotaisSafra EscreveArquivoSafra(rec::ArquivoRegistros& Arquivo, const db::DataSet& Pagamento,
                                const db::DataSet& Parametro, db::DataSet& Itens, db::DateTime Agora) {
    const std::string empresa = cnab240::TextoColuna(Parametro, "IDENTIFICACAO_EMPRESA");
    const std::string agencia = cnab240::TextoColuna(Parametro, "CODIGO_AGENCIA");
    const db::DateTime dataPagamento = Pagamento.FieldByName("DATA_PAGAMENTO").asDateTime();

    rec::Linha header(TabelaHeaderSafra());
    header.poe("Código da empresa", empresa)
        .poe("Agência da empresa", agencia)
        .poe("Nome da empresa", cnab240::TextoColuna(Parametro, "RAZAO_SOCIAL_EMPRESA"))
        .poe("Código do banco", cnab240::TextoColuna(Parametro, "CODIGO_BANCO"))
        .poe("Nome do banco", cnab240::TextoColuna(Parametro, "BANCO"))
        .poe("Data da gravação", Agora)
        .poe("Número da remessa", cnab240::TextoColuna(Pagamento, "NUMERO_PAGAMENTO"));
    Arquivo.escreve(header.monta("Arquivo"));

    TotaisSafra t;
    t.Linhas = 1;
    for (Itens.First(); !Itens.Eof(); Itens.Next()) {
        const std::string modalidade = aparadoSafra(Itens, "MODALIDADE_PAGAMENTO");
        const GrupoSafra grupo = GrupoModalidadeSafra(modalidade);
        const std::string tipo = aparadoSafra(Itens, "TIPO");

        // Additions and deductions; a collection title without a document value has neither.
        pagfor::AcrescimoDesconto ad =
            pagfor::CalculaAcrescimoDesconto(pagfor::ColunasAcrescimoDescontoDaLinha(Itens, std::string()), dataPagamento);
        if (cnab240::UmDos(modalidade, {"COB", "CAB"}) && cnab240::CentavosColuna(Itens, "VALOR_DOCUMENTO") == 0)
            ad = {};
        const std::int64_t bruto = cnab240::CentavosColuna(Itens, "VALOR_BRUTO");

        // The payee: the modality's favoured party when it names one, else the supplier. Its own
        // registration, a CPF zero-filled to 14 digits.
        const bool favorecido = !aparadoSafra(Itens, "RAZAO_SOCIAL_FAVORECIDO").empty();
        std::string inscricao = favorecido ? aparadoSafra(Itens, "CNPJ_FAVORECIDO") : std::string();
        if (inscricao.empty()) inscricao = aparadoSafra(Itens, "CGC_FORNECEDOR");
        const std::string pessoa = aparadoSafra(Itens, favorecido ? "TIPO_PESSOA_FAVORECIDO" : "TIPO_PESSOA");

        ++t.Linhas;
        rec::Linha l(TabelaDetalheSafra(grupo));
        l.poe("Tipo de inscrição da empresa", cnab240::TextoColuna(Parametro, "TIPO_INSCRICAO_EMPRESA"))
            .poe("Inscrição da empresa", cnab240::TextoColuna(Parametro, "CNPJ_EMPRESA"))
            .poe("Código da empresa", empresa)
            .poe("Agência da empresa", agencia)
            .poe("Número do documento da empresa",
                 tipo + CompletaZerosEsquerda(AparaTexto(cnab240::TextoColuna(Itens, "SEQUENCIAL_ITEM_PAGAMENTO")), 24))
            .poe("Inscrição do favorecido", inscricao)
            .poe("Tipo de documento", cnab240::TextoColuna(Itens, "TIPO_DOCUMENTO"))
            .poe("Número do título", NumeroTituloSemSeparadores(cnab240::TextoColuna(Itens, "NUMERO_TITULO")))
            .poe("Forma de pagamento", cnab240::TextoColuna(Itens, "INDICATIVO_FORMA_PAGAMENTO"))
            .poe("Chave do título", cnab240::ValorColuna(Itens, "SEQUENCIAL_TITULO_PAGAR"))
            .poe("Data de vencimento", cnab240::ValorColuna(Itens, "DATA_VENCIMENTO_SEM_FORMATO"))
            .poe("Valor nominal",
                 rec::Centavos{grupo == GrupoSafra::Cobranca ? bruto - ad.Acrescimo + ad.Desconto : bruto})
            .poe("Modalidade", modalidade)
            .poe("Nome do favorecido",
                 cnab240::TextoColuna(Itens, favorecido ? "RAZAO_SOCIAL_FAVORECIDO" : "RAZAO_SOCIAL_FORNECEDOR"))
            .poe("Data do pagamento", dataPagamento)
            .poe(ValorPagamento, rec::Centavos{bruto})
            .poe("Sequência", t.Linhas);
        if (grupo == GrupoSafra::Credito) {
            l.poe("Tipo de inscrição do favorecido", pessoa == "F" ? "1" : "2")
                .poe("Banco do favorecido", cnab240::TextoColuna(Itens, "CODIGO_BANCO_FORNECEDOR"))
                .poe("Agência do favorecido", cnab240::TextoColuna(Itens, "CODIGO_AGENCIA_FORNECEDOR"))
                .poe("Conta do favorecido", cnab240::TextoColuna(Itens, "CONTA_CORRENTE"))
                .poe("Agência da empresa (variante)", agencia)
                .poe("ISPB do banco do favorecido", cnab240::TextoColuna(Itens, "CODIGO_ISPB"))
                .poe("Dígito da agência do favorecido", cnab240::TextoColuna(Itens, "DIGITO_AGENCIA_FORNECEDOR"));
        } else if (grupo == GrupoSafra::Cobranca) {
            const std::string nossoNumero = cnab240::TextoColuna(Itens, "NOSSO_NUMERO");
            l.poe("Banco do boleto", cnab240::TextoColuna(Itens, "CODIGO_BANCO_FORNECEDOR"))
                .poe("Agência da empresa (variante)", agencia)
                .poe("Nosso número", nossoNumero.size() > 15 ? nossoNumero.substr(15) : std::string())
                .poe("Banco do boleto (deduções)", cnab240::TextoColuna(Itens, "CODIGO_BANCO_FORNECEDOR"))
                .poe("Valor das deduções", rec::Centavos{ad.Desconto})
                .poe("Código de barras", cnab240::TextoColuna(Itens, "CODIGO_BARRA_BOLETO"))
                .poe("Valor dos acréscimos", rec::Centavos{ad.Acrescimo});
            t.Acrescimos += ad.Acrescimo;
            t.Deducoes += ad.Desconto;
        }
        Arquivo.escreve(l.monta(cnab240::ContextoItem(Itens)));
        ++t.Detalhes;
        t.Centavos += bruto;
    }

    ++t.Linhas;
    rec::Linha trailer(TabelaTrailerSafra());
    trailer.poe(TotalPago, rec::Centavos{t.Centavos})
        .poe("Total dos acréscimos", rec::Centavos{t.Acrescimos})
        .poe("Total das deduções", rec::Centavos{t.Deducoes})
        .poe("Total pago (repetido)", rec::Centavos{t.Centavos})
        .poe("Sequência", t.Linhas);
    Arquivo.escreve(trailer.monta("Arquivo"));
    return t;
}

PosicoesValoresRemessa PosicoesValoresSafra() {
    PosicoesValoresRemessa p;
    const rec::Campo& valor = TabelaDetalheSafra(GrupoSafra::Credito).campo(ValorPagamento);
    p.Pagamentos.push_back(ValorNoRegistro{{{1, "1"}}, valor.inicio, valor.fim});
    p.TotaisArquivo.push_back(ValorNoRegistro::DoRegistro(TabelaTrailerSafra(), TotalPago));
    return p;
}

void EscritorSafra::EscreveRegistros(ExecucaoRemessa& Execucao) {
    TF_Enviar_Pagamento_Banco& tela = Execucao.Tela();
    const TotaisSafra t = EscreveArquivoSafra(Execucao.ArquivoRemessa(), tela.Q_Pagamento(), tela.Q_Parametro(),
                                              tela.Q_Arquivo(), ExecucaoRemessa::Agora());
    Execucao.QtdeDetalhes = static_cast<double>(t.Detalhes);
    Execucao.Senha().TotalGerado = static_cast<double>(t.Centavos) / 100.0;
}

} // namespace orbek::safra
