#include "frame/u_orbek_checks.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/messages.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace orbek {

namespace {

// Positions Inicio..Fim (1-based) of the key.
std::string trecho(const std::string& chave, int inicio, int fim)
{
    return chave.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(fim - inicio + 1));
}

int numero(const std::string& digitos) { return std::stoi(digitos); }

std::string doisDigitos(int v)
{
    char s[8];
    std::snprintf(s, sizeof s, "%02d", v % 100);
    return s;
}

// The codes of a list such as "'DE','DS'" (quoted, embedded quotes doubled) or "DE, DS".
std::vector<std::string> codigosLista(const std::string& lista)
{
    std::vector<std::string> codigos;
    std::size_t i = 0;
    auto pulaBrancos = [&] {
        while (i < lista.size() && (lista[i] == ' ' || lista[i] == '\t'))
            ++i;
    };
    auto invalida = [&] {
        throw std::invalid_argument("Lista de tipos de natureza inválida: " + lista);
    };
    while (true) {
        pulaBrancos();
        std::string codigo;
        if (i < lista.size() && lista[i] == '\'') {
            ++i;
            while (true) {
                if (i >= lista.size())
                    invalida();
                if (lista[i] == '\'') {
                    if (i + 1 < lista.size() && lista[i + 1] == '\'') {
                        codigo.push_back('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                codigo.push_back(lista[i++]);
            }
        } else {
            while (i < lista.size() && (std::isalnum(static_cast<unsigned char>(lista[i])) || lista[i] == '_'))
                codigo.push_back(lista[i++]);
            if (codigo.empty())
                invalida();
        }
        codigos.push_back(codigo);
        pulaBrancos();
        if (i == lista.size())
            return codigos;
        if (lista[i] != ',')
            invalida();
        ++i;
    }
}

} // namespace

void ValidaChaveAcesso(const std::string& Chave, int CodigoUF, const std::string& CNPJ,
                       db::DateTime DataEmissao, int Modelo, int Serie, int Numero,
                       const std::string& CNPJAlternativo, std::string& Erros)
{
    Erros.clear();
    const std::u32string caracteres = utf8::decodifica(Chave);
    if (caracteres.size() != 44) {
        Erros += "Chave de Acesso deve possuir 44 dígitos\n";
        return;
    }
    // Raises the conversion error when the first 43 are not all digits; once the check digit
    // matches, the whole key is digits.
    if (Modulo11(utf8::codifica(caracteres.substr(0, 43)), 9, false) != utf8::codifica(caracteres[43])) {
        Erros += "Chave de Acesso Inválida!\n";
        return;
    }
    if (AparaTexto(CNPJ).empty())
        return;

    if (numero(trecho(Chave, 1, 2)) != CodigoUF)
        Erros += "   Estado inválido\n";
    if (trecho(Chave, 5, 6) != doisDigitos(DataEmissao.month()))
        Erros += "   Mês Inválido\n";
    if (trecho(Chave, 3, 4) != doisDigitos(DataEmissao.year()))
        Erros += "   Ano Inválido\n";
    // Series 890 to 899 carry the tax authority's CNPJ in the key.
    const int serieChave = numero(trecho(Chave, 23, 25));
    if (serieChave < 890 || serieChave > 899) {
        const std::string cnpjChave = trecho(Chave, 7, 20);
        if (cnpjChave != PreencheZeros(AparaTexto(CNPJ), 14) &&
            (CNPJAlternativo.empty() || cnpjChave != CNPJAlternativo))
            Erros += "   CNPJ/CPF inválido\n";
    }
    if (numero(trecho(Chave, 21, 22)) != Modelo)
        Erros += "   Modelo inválido\n";
    if (serieChave != Serie)
        Erros += "   Série inválida\n";
    if (numero(trecho(Chave, 26, 34)) != Numero)
        Erros += "   Número inválido\n";

    if (!Erros.empty())
        Erros = "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \n" + Erros +
                "Por Favor Corrija a Informação e Tente Novamente!";
}

bool CategoriaPedidoAtiva(double SequencialCategoriaPedido)
{
    if (SequencialCategoriaPedido == 0)
        return true;
    db::Query q;
    q.SQL().Add("select ativa from orbek_ven.categoria_pedido");
    q.SQL().Add(" where sequencial_categoria_pedido = :sequencial_categoria_pedido");
    q.ParamByName("sequencial_categoria_pedido").setAsFloat(SequencialCategoriaPedido);
    q.Open();
    if (q.Eof()) {
        ui::messageDlg(QStringLiteral("Categoria não cadastrada!"), ui::MsgType::Warning, ui::mbOK,
                       ui::mrNone, QStringLiteral("Atenção"));
        return false;
    }
    if (q.FieldByName("ativa").asInteger() == 0) {
        ui::messageDlg(QStringLiteral("Atenção! Esta categoria está desativada!"), ui::MsgType::Error,
                       ui::mbOK, ui::mrNone, QStringLiteral("Atenção"));
        return false;
    }
    return true;
}

int EntidadeAtiva(double IdEntidade)
{
    db::Query q;
    q.SQL().Add("select ativa from orbek_ven.entidade where id_entidade = :id_entidade");
    q.ParamByName("id_entidade").setAsFloat(IdEntidade);
    q.Open();
    return q.Eof() ? 0 : q.FieldByName("ativa").asInteger();
}

void VerificaPermissaoCTe()
{
    db::Query q;
    q.SQL().Add("select coalesce(cte_permitir_faturar, 1) as permite from orbek_rh.funcionario");
    q.SQL().Add(" where username = :usuario");
    q.ParamByName("usuario").setAsString(AparaTexto(UsuarioBanco()));
    q.Open();
    if (q.Eof() || q.FieldByName("permite").asInteger() == 0) {
        ui::warning(QStringLiteral(
            "O seu Usuário não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba "
            "\"Permissões\" sub-aba \"CTe\". Por Favor Verifique!"));
        Abort();
    }
}

db::Value RetornaOperacaoSTDief(const std::string& TiposNatureza, double ValorImposto, double CodigoNatureza)
{
    const std::vector<std::string> tipos = codigosLista(TiposNatureza);
    db::Query q;
    q.SQL().Add("select case when cast(:p_valorImposto as double precision) = 0 then operacao_st_dief_sem");
    q.SQL().Add("            else operacao_st_dief end as operacao");
    q.SQL().Add("  from orbek_mat.natureza_operacao");
    std::string lista;
    for (std::size_t i = 0; i < tipos.size(); ++i)
        lista += (i ? ", :tipo" : ":tipo") + std::to_string(i);
    q.SQL().Add(" where tipo_natureza in (" + lista + ")");
    q.SQL().Add("   and codigo_natureza_operacao = :codigo_natureza");
    q.ParamByName("p_valorImposto").setAsFloat(ValorImposto);
    for (std::size_t i = 0; i < tipos.size(); ++i)
        q.ParamByName("tipo" + std::to_string(i)).setAsString(tipos[i]);
    q.ParamByName("codigo_natureza").setAsFloat(CodigoNatureza);
    q.Open();
    return q.Eof() ? db::Value() : q.FieldByName("operacao").value();
}

bool CSTMonofasica(const std::string& CodigoSituacaoTributaria)
{
    const std::u32string codigo = utf8::decodifica(CodigoSituacaoTributaria);
    if (codigo.size() < 3)
        return false;
    db::Query q;
    q.SQL().Add("select 1 from orbek_fis.situacao_tributaria");
    q.SQL().Add(" where codigo_situacao_tributaria = :codigo");
    q.SQL().Add("   and coalesce(tributacao_monofasica, 0) = 1");
    q.ParamByName("codigo").setAsString(CodigoSituacaoTributaria);
    q.Open();
    if (q.Eof())
        return false;
    const std::string final = utf8::codifica(codigo.substr(codigo.size() - 2));
    const int n = SomenteNumeros(final) == final ? numero(final) : 0;
    return n == 2 || n == 15 || n == 53 || n == 61;
}

int ProdutoMonofasico(const std::string& Tipo, double SequencialProduto)
{
    db::Query q;
    q.SQL().Add("select pkg_produto_origem_combustivel.produto_tributacao_monofasica(");
    q.SQL().Add("         :sequencial_produto, :tipo) as monofasico from dual");
    q.ParamByName("sequencial_produto").setAsFloat(SequencialProduto);
    q.ParamByName("tipo").setAsString(Tipo);
    q.Open();
    return q.Eof() ? 0 : q.FieldByName("monofasico").asInteger();
}

std::string UnidadeTributavelProduto(double SequencialProduto)
{
    db::Query q;
    q.SQL().Add("select c.unidade_tributavel");
    q.SQL().Add("  from orbek_ven.produto p");
    q.SQL().Add("  join orbek_fis.classificacao_fiscal c on c.id_classificacao_fiscal = p.id_classificacao_fiscal");
    q.SQL().Add(" where p.sequencial_produto = :sequencial_produto");
    q.ParamByName("sequencial_produto").setAsFloat(SequencialProduto);
    q.Open();
    return q.Eof() ? std::string() : q.FieldByName("unidade_tributavel").asString();
}

int SomaIPIBaseICMS(const std::string& CodigoProduto, double SequencialCategoriaPedido, double CodigoCliente)
{
    db::Query q;
    q.SQL().Add("select pkg_item_nota_servico.soma_ipi_base_calculo_icms(");
    q.SQL().Add("         :sequencial_categoria_pedido, :codigo_cliente, p.sequencial_produto) as soma");
    q.SQL().Add("  from orbek_ven.produto p");
    q.SQL().Add(" where p.codigo_produto = :codigo_produto");
    q.ParamByName("sequencial_categoria_pedido").setAsFloat(SequencialCategoriaPedido);
    q.ParamByName("codigo_cliente").setAsFloat(CodigoCliente);
    q.ParamByName("codigo_produto").setAsString(CodigoProduto);
    q.Open();
    return q.Eof() ? 0 : q.FieldByName("soma").asInteger();
}

std::string RegiaoUFCliente(double CodigoCliente)
{
    db::Query q;
    q.SQL().Add("select c.uf, e.codigo_regiao_uf");
    q.SQL().Add("  from orbek_fin.cliente c");
    q.SQL().Add("  left join orbek_mat.estado e on e.uf = btrim(c.uf)");
    q.SQL().Add(" where c.codigo_cliente = :codigo_cliente");
    q.ParamByName("codigo_cliente").setAsFloat(CodigoCliente);
    q.Open();
    if (q.Eof() || AparaTexto(q.FieldByName("uf").asString()).empty())
        return {};
    return q.FieldByName("codigo_regiao_uf").asString();
}

int VerificaLiberacaoVencimento(const std::string& NumeroTitulo, const std::string& Usuario,
                                double CodigoEmpresa, double CodigoFornecedor, db::DateTime DataVencimento)
{
    db::Query q;
    q.SQL().Add("select pkg_titulo_pagar.liberacaovencimentopagar(");
    q.SQL().Add("         :codigo_empresa, :codigo_fornecedor, :numero_titulo, :usuario, :data_vencimento)");
    q.SQL().Add("       as liberado from dual");
    q.ParamByName("codigo_empresa").setAsFloat(CodigoEmpresa);
    q.ParamByName("codigo_fornecedor").setAsFloat(CodigoFornecedor);
    q.ParamByName("numero_titulo").setAsString(NumeroTitulo);
    q.ParamByName("usuario").setAsString(Usuario);
    q.ParamByName("data_vencimento").setAsDateTime(DataVencimento);
    q.Open();
    return q.Eof() ? 0 : q.FieldByName("liberado").asInteger();
}

std::string FormataNumeroTituloReceber(const std::string& NumeroTitulo, const std::string& Separador,
                                       const std::string& Formato, double CodigoEmpresa, double Parcela)
{
    db::Query q;
    q.SQL().Add("select pkg_titulo_receber.formatanumerotituloreceber(");
    q.SQL().Add("         :codigo_empresa, :numero_titulo, :parcela, :separador, :formato) as numero");
    q.SQL().Add("  from orbek.config_orbek");
    q.ParamByName("codigo_empresa").setAsFloat(CodigoEmpresa);
    q.ParamByName("numero_titulo").setAsString(NumeroTitulo);
    q.ParamByName("parcela").setAsFloat(Parcela);
    q.ParamByName("separador").setAsString(Separador);
    q.ParamByName("formato").setAsString(Formato);
    q.Open();
    return q.Eof() ? std::string() : q.FieldByName("numero").asString();
}

} // namespace orbek
