#include "frame/u_notify_fila.h"
#include "platform/db/array_literal.h"
#include "platform/db/transacao.h"
#include "platform/ui/text.h"

#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace orbek {

namespace {

using ui::qs;

bool mesmoNome(const std::string& a, const std::string& b) {
    return qs(a).compare(qs(b), Qt::CaseInsensitive) == 0;
}

// The value with up to two decimals, no trailing zeros, followed by the unit. An empty file shows
// "0 bytes" (never a bare " bytes").
std::string formataTamanho(double valor, const char* unidade) {
    const double arredondado = std::round(valor * 100.0) / 100.0;
    std::string texto = db::fixedNumber(arredondado, 2);
    while (!texto.empty() && texto.back() == '0') texto.pop_back();
    if (!texto.empty() && texto.back() == '.') texto.pop_back();
    const QString separador = QLocale().decimalPoint();
    return qs(texto).replace('.', separador).toStdString() + " " + unidade;
}

// The type whose addresses a process takes automatically; none for processes other than 1 and 2.
std::string tipoAutomatico(double idProcesso) {
    if (idProcesso == 1) return "FI";
    if (idProcesso == 2) return "CP";
    return {};
}

// Runs the writes of one unit of work all or nothing: a transaction of its own, committed, when the
// connection has none; else a savepoint inside the caller's transaction, whose commit (or rollback)
// is the caller's, so nothing the caller wrote before is committed half-done.
template <class Trabalho>
void gravaJunto(db::Database& banco, Trabalho&& trabalho) {
    db::EmTransacao(banco, "orbek_notificacao", std::forward<Trabalho>(trabalho));
}

struct ErroAnexo : std::runtime_error {
    using std::runtime_error::runtime_error;
};

db::Bytes leArquivo(const std::string& caminho) {
    std::ifstream arquivo(caminho, std::ios::binary);
    if (!arquivo) throw ErroAnexo("Arquivo \"" + caminho + "\" não pode ser lido.");
    db::Bytes conteudo((std::istreambuf_iterator<char>(arquivo)), std::istreambuf_iterator<char>());
    if (arquivo.bad()) throw ErroAnexo("Arquivo \"" + caminho + "\" não pode ser lido.");
    return conteudo;
}

}  // namespace

// ---- Entity and tags ----

TTag* TEntidade::tag(const std::string& variavel) {
    for (auto& t : ListaTags)
        if (mesmoNome(t.variavel, variavel)) return &t;
    return nullptr;
}

bool TEntidade::adicionarTag(const TTag& novo) {
    if (TTag* existente = tag(novo.variavel))
        existente->valor = novo.valor;
    else
        ListaTags.push_back(novo);
    return true;
}

bool TEntidade::adicionarTag(const std::string& variavel, const std::string& valor) {
    return adicionarTag(TTag{variavel, valor});
}

// ---- Texts ----

std::string getTamanhoArquivoFormatado(const std::string& Caminho) {
    std::error_code erro;
    const auto tamanho = std::filesystem::file_size(Caminho, erro);
    // As a signed 32-bit number: the low 32 bits of the size.
    const std::int32_t n = erro ? -1 : static_cast<std::int32_t>(static_cast<std::uint32_t>(tamanho & 0xFFFFFFFFu));
    if (n > 1073741824) return formataTamanho(n / 1073741824.0, "Gb");
    if (n > 1048576) return formataTamanho(n / 1048576.0, "Mb");
    if (n > 1024) return formataTamanho(n / 1024.0, "Kb");
    return formataTamanho(n, "bytes");
}

bool ValidaEmail(const std::string& Email) {
    static const QString recusados =
        QString::fromUtf8("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
    const QString e = qs(Email);
    if (e.size() < 8) return false;
    if (e.count('@') != 1) return false;
    if (!e.contains('.')) return false;
    for (QChar ponta : {e.front(), e.back()})
        if (ponta == '.' || ponta == '@') return false;
    const auto arroba = e.indexOf('@');
    if (e[arroba - 1] == '.' || e[arroba + 1] == '.') return false;
    for (QChar c : e)
        if (recusados.contains(c)) return false;
    return true;
}

std::string SubstituiVariavelMensagem(const std::string& Texto, const std::vector<TTag>& Tags) {
    QString texto = qs(Texto);
    for (const TTag& t : Tags)
        if (!t.variavel.empty()) texto.replace(qs(t.variavel), qs(t.valor), Qt::CaseInsensitive);
    return texto.toStdString();
}

std::string TipoEmailProcesso(double idProcesso) {
    const std::string tipo = tipoAutomatico(idProcesso);
    return tipo.empty() ? "PE" : tipo;
}

std::string validarListaDeEmail(const ListaDeNotificacoes& Lista) {
    for (const auto& n : Lista) {
        const std::string quem = n->chave + " - " + n->nome + "!";
        if (AparaTexto(n->mensagem).empty()) return "É Necessário Informar uma Mensagem para a Entidade: " + quem;
        if (AparaTexto(n->remetente).empty()) return "É Necessário Informar o Remetente para a Entidade: " + quem;
        if (AparaTexto(n->assunto).empty()) return "É Necessário Informar o Assunto para a Entidade: " + quem;
        const std::string destino = AparaTexto(n->destinatario);
        if (destino.empty()) return "É Necessário informar o Email para a Entidade: " + quem;
        // Each piece between the separators is checked, the one after the last ";" too.
        std::size_t inicio = 0;
        while (true) {
            const std::size_t fim = destino.find(';', inicio);
            if (!ValidaEmail(destino.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio)))
                return "Email Inválido para a Entidade: " + quem;
            if (fim == std::string::npos) break;
            inicio = fim + 1;
        }
    }
    return {};
}

// ---- Database ----

std::vector<Destinatario> CarregaDestinatarios(double idProcesso, const ListaDeEntidades& Entidades,
                                               db::Database* Conexao) {
    std::vector<Destinatario> linhas;
    if (Entidades.empty()) return linhas;
    std::vector<double> chaves;
    for (const auto& e : Entidades) chaves.push_back(e->idEntidade);
    const std::string ids = db::LiteralArray(chaves);

    db::Query consulta(Conexao ? *Conexao : db::databaseByAlias(db::kDataBaseAlias));
    consulta.SQL().setText(
        "select e.id_entidade, e.codigo_entidade, e.nome, ee.email, nvl(ee.tipo_mail, 'PE') tipo_mail\n"
        "  from orbek_ven.entidade e\n"
        "  left join orbek_ven.entidade_email ee on ee.id_entidade = e.id_entidade\n"
        " where e.id_entidade = any(cast(:ids as double precision[]))\n"
        " order by e.id_entidade, ee.id_entidade_email");
    consulta.ParamByName("ids").setAsString(ids);
    consulta.Open();

    // The e-mail rows of each entity, in the order read.
    std::map<double, std::vector<std::pair<Destinatario, std::string>>> porEntidade;
    for (consulta.First(); !consulta.Eof(); consulta.Next()) {
        Destinatario d;
        d.idEntidade = consulta["id_entidade"].asFloat();
        d.codigoCliente = consulta["codigo_entidade"].asString();
        d.razaoSocial = consulta["nome"].asString();
        d.email = consulta["email"].asString();
        porEntidade[d.idEntidade].emplace_back(d, consulta["tipo_mail"].asString());
    }

    const std::string tipo = tipoAutomatico(idProcesso);
    for (const auto& entidade : Entidades) {
        auto achada = porEntidade.find(entidade->idEntidade);
        if (achada == porEntidade.end()) continue;
        Destinatario linha = achada->second.front().first;
        linha.email.clear();
        for (const auto& [linhaEmail, tipoMail] : achada->second) {
            if (tipo.empty() || tipoMail != tipo || linhaEmail.email.empty()) continue;
            linha.email += (linha.email.empty() ? "" : ";") + linhaEmail.email;
        }
        linhas.push_back(linha);
    }
    return linhas;
}

void GravaEmailsEntidade(const ListaDeNotificacoes& Lista) {
    db::Database& banco = db::databaseByAlias(db::kDataBaseAlias);
    for (const auto& n : Lista) {
        std::string texto = n->destinatario + ";";
        std::erase(texto, '\r');
        std::erase(texto, '\n');
        const std::string tipo = TipoEmailProcesso(n->idProcesso);
        std::size_t inicio = 0;
        for (std::size_t fim; (fim = texto.find(';', inicio)) != std::string::npos; inicio = fim + 1) {
            const std::string email = AparaTexto(texto.substr(inicio, fim - inicio));
            if (email.empty()) continue;
            try {
                gravaJunto(banco, [&] {
                    db::Query insere(banco);
                    insere.SQL().setText(
                        "insert into orbek_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)\n"
                        "select nextval('orbek_ven.sq_entidade_email'), cast(:id_entidade as double precision),\n"
                        "       cast(:tipo_mail as varchar), lower(cast(:email as varchar))\n"
                        "  from dual\n"
                        " where not exists (select 1 from orbek_ven.entidade_email\n"
                        "                    where id_entidade = cast(:id_entidade as double precision)\n"
                        "                      and tipo_mail = cast(:tipo_mail as varchar)\n"
                        "                      and lower(email) = lower(cast(:email as varchar)))");
                    insere.ParamByName("id_entidade").setAsString(n->chave);
                    insere.ParamByName("tipo_mail").setAsString(tipo);
                    insere.ParamByName("email").setAsString(email);
                    insere.ExecSQL();
                });
            } catch (const std::exception&) {
                // An address that cannot be registered does not stop the notifications.
            }
        }
    }
}

ListaDeAnexos AnexosDaNotificacao(const TNotificacoes& Notificacao) {
    const double entidade = Notificacao.Entidade ? Notificacao.Entidade->idEntidade : 0;
    ListaDeAnexos anexos;
    for (const auto& a : Notificacao.ListaAnexos)
        if (a->idEntidade == 0 || a->idEntidade == entidade) anexos.push_back(a);
    return anexos;
}

ResultadoFila EscreveFila(const ListaDeNotificacoes& Lista, db::Database* Conexao) {
    ResultadoFila resultado;
    db::Database& banco = Conexao ? *Conexao : db::databaseByAlias(db::kDataBaseAlias);
    for (const auto& n : Lista) {
        try {
            const ListaDeAnexos anexos = AnexosDaNotificacao(*n);
            // Every file is read before anything is written: a notification goes with all its files.
            std::vector<db::Bytes> conteudos;
            std::string nomes;
            for (const auto& a : anexos) {
                conteudos.push_back(leArquivo(a->caminhoArquivo));
                nomes += (nomes.empty() ? "" : "; ") + a->nomeArquivo;
            }
            std::vector<TTag> tags;
            if (n->Entidade) {
                if (TTag* lista = n->Entidade->tag("<LISTA_ANEXO>")) lista->valor = nomes;
                tags = n->Entidade->ListaTags;
            }

            gravaJunto(banco, [&] {
                const double id = ProximaSequencia("ORBEK.SQ_NOTIFICACAO", &banco);
                db::Query insere(banco);
                insere.SQL().setText(
                    "insert into orbek.notificacao\n"
                    "  (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo, remetente,\n"
                    "   destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa)\n"
                    "values (:id_notificacao, :id_processo_notificacao, localtimestamp(0), trim(:usuario), 'E',\n"
                    "        :remetente, :destinatario, :assunto, :mensagem, 0, :tabela, :chave, :codigo_empresa)");
                insere.ParamByName("id_notificacao").setAsFloat(id);
                insere.ParamByName("id_processo_notificacao").setAsFloat(n->idProcesso);
                insere.ParamByName("usuario").setAsString(UsuarioBanco(&banco));
                insere.ParamByName("remetente").setAsString(n->remetente);
                insere.ParamByName("destinatario").setAsString(n->destinatario);
                insere.ParamByName("assunto").setAsString(SubstituiVariavelMensagem(n->assunto, tags));
                insere.ParamByName("mensagem").setAsString(SubstituiVariavelMensagem(n->mensagem, tags));
                insere.ParamByName("tabela").setAsString(n->tabela);
                insere.ParamByName("chave").setAsString(n->chave);
                insere.ParamByName("codigo_empresa").setAsFloat(n->codigoEmpresa);
                insere.ExecSQL();

                for (std::size_t i = 0; i < anexos.size(); ++i) {
                    try {
                        db::Query anexo(banco);
                        anexo.SQL().setText(
                            "insert into orbek.notificacao_anexo (id_notificacao_anexo, id_notificacao, anexo, nome_arquivo)\n"
                            "values (:id_notificacao_anexo, :id_notificacao, :anexo, :nome_arquivo)");
                        anexo.ParamByName("id_notificacao_anexo").setAsFloat(ProximaSequencia("ORBEK.SQ_NOTIFICACAO_ANEXO", &banco));
                        anexo.ParamByName("id_notificacao").setAsFloat(id);
                        anexo.ParamByName("anexo").setAsBytes(conteudos[i]);
                        anexo.ParamByName("nome_arquivo").setAsString(anexos[i]->nomeArquivo);
                        anexo.ExecSQL();
                    } catch (const std::exception& e) {
                        throw ErroAnexo(e.what());
                    }
                }
            });
            ++resultado.geradas;
        } catch (const ErroAnexo& e) {
            resultado.erros.push_back(std::string("Erro ao gerar Anexo Notificação. Erro: ") + e.what());
        } catch (const std::exception& e) {
            resultado.erros.push_back(std::string("Erro ao gerar Notificação. Erro: ") + e.what());
        }
    }
    return resultado;
}

}  // namespace orbek
