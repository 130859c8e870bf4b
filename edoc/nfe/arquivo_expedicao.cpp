#include "edoc/nfe/arquivo_expedicao.h"

#include "edoc/manager/servicos_edoc.h"
#include "frame/rotinas.h"
#include "frame/u_notify_fila.h"
#include "frame/u_orbek_arquivos.h"
#include "platform/db/db.h"
#include "platform/net/json.h"
#include "platform/records/encoding.h"
#include "platform/report/display_format.h"

#include <QDate>

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>

namespace orbek {

namespace {

bool comecaCom(const std::string& t, std::string_view p) { return t.rfind(p, 0) == 0; }
std::string maiusculasExp(std::string t) {
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return t;
}
std::string trocaExp(std::string t, char de, char para) {
    std::replace(t.begin(), t.end(), de, para);
    return t;
}
bool textoFixo(const ColunaExpedicao& c) { return comecaCom(c.titulo, "Texto Fixo"); }
bool titulaHora(const ColunaExpedicao& c) { return maiusculasExp(c.titulo).find("HORA") != std::string::npos; }

// A date in the plant's short form ("dd/mm/aaaa"), valid in the calendar.
std::optional<QDate> dataCurta(const std::string& t) {
    static const std::regex forma(R"(\d{2}/\d{2}/\d{4})");
    if (!std::regex_match(t, forma)) return std::nullopt;
    const QDate d = QDate::fromString(QString::fromStdString(t), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::string formataData(const QDate& d, const std::string& Formato) {
    return report::formatDateTime(QDateTime(d, QTime(0, 0)), QString::fromStdString(Formato)).toStdString();
}

// The database's formatting of one data row: every helper the row needs is a column of a single
// statement; its values are bound, never spliced.
class FormatacaoLinha {
public:
    explicit FormatacaoLinha(db::Database* Conexao) : conexao_(Conexao) {}

    // The number mask: "," of the format as ".", "FM" removed; TO_CHAR with "FM" + mask, cut to
    // the mask's length and trimmed. Texto: a text column's value taken as a number.
    std::size_t numero(const CelulaExpedicao& v, const std::string& Formato, bool Texto) {
        std::string mascara = trocaExp(Formato, ',', '.');
        for (std::size_t p; (p = mascara.find("FM")) != std::string::npos;) mascara.erase(p, 2);
        const std::size_t n = parametros_.size();
        db::Value valor;
        if (Texto) {
            static const std::regex numeroTexto(R"(-?\d+([.,]\d+)?)");
            const std::string t = AparaTexto(v.texto);
            if (!v.nula && !t.empty() && !std::regex_match(t, numeroTexto))
                throw std::runtime_error("O valor \"" + t + "\" não é um número para o formato \"" + Formato + "\".");
            valor = db::Value(v.nula || t.empty() ? std::string("0") : trocaExp(t, ',', '.'));
        }
        else if (!v.nula)
            valor = db::Value(v.numero);
        parametros_.push_back(valor);
        parametros_.emplace_back(mascara);
        colunas_.push_back("trim(lpad(to_char((" + p(n) + (Texto ? "::text" : "::double precision") +
                           ")::numeric, 'FM' || " + p(n + 1) + "::text), length(" + p(n + 1) + "::text)))");
        return colunas_.size() - 1;
    }
    // The date-time mask over a "dd/mm/aaaa hh:mm:ss" text ("," of the format as ".").
    std::size_t dataHora(const std::string& Texto, const std::string& Formato) {
        const std::size_t n = parametros_.size();
        parametros_.emplace_back(Texto);
        parametros_.emplace_back(trocaExp(Formato, ',', '.'));
        colunas_.push_back("to_char(to_timestamp(nullif(trim(" + p(n) + "::text), ''), 'DD/MM/YYYY HH24:MI:SS'), " + p(n + 1) + "::text)");
        return colunas_.size() - 1;
    }
    // The text padded (or cut) to the format's length; an empty text a single blank.
    std::size_t preenchido(const std::string& Texto, const std::string& Formato) {
        const std::size_t n = parametros_.size();
        parametros_.emplace_back(Texto);
        parametros_.emplace_back(Formato);
        colunas_.push_back("rpad(coalesce(nullif(" + p(n) + "::text, ''), ' '), length(" + p(n + 1) + "::text))");
        return colunas_.size() - 1;
    }
    void executar() {
        if (colunas_.empty()) return;
        std::string sql = "select ";
        for (std::size_t i = 0; i < colunas_.size(); ++i) sql += (i ? ", " : "") + colunas_[i];
        db::Database& banco = conexao_ ? *conexao_ : db::databaseByAlias(db::kDataBaseAlias);
        const db::Result r = banco.execute(sql, parametros_);
        valores_.clear();
        for (std::size_t i = 0; i < colunas_.size(); ++i) {
            const int c = static_cast<int>(i);
            valores_.push_back(PQgetisnull(r.get(), 0, c) ? std::optional<std::string>() : std::string(PQgetvalue(r.get(), 0, c)));
        }
    }
    const std::optional<std::string>& valor(std::size_t i) const { return valores_.at(i); }

private:
    static std::string p(std::size_t i) { return "$" + std::to_string(i + 1); }
    db::Database* conexao_;
    std::vector<std::string> colunas_;
    std::vector<db::Value> parametros_;
    std::vector<std::optional<std::string>> valores_;
};

enum class Regra { Fixa, Delimitada, Virgula };

// What a column's value needs: a helper's result or a text known at once.
struct Pedido {
    std::optional<std::size_t> ajuda;
    std::string texto;
};

// The values of one row by the kind's rules (each without trimming or separator yet).
std::vector<std::string> valoresLinha(char Tipo, const std::vector<ColunaExpedicao>& Colunas, const LinhaExpedicao& Linha,
                                      db::Database* Conexao, int& Posicao) {
    const char separador = Tipo == 'P' ? ';' : Tipo == 'I' ? '|' : ',';
    auto regra = [&](std::size_t i) {
        if (Tipo == 'F' || Tipo == 'E' || ((Tipo == 'P' || Tipo == 'I') && i == 0)) return Regra::Fixa;
        return Tipo == 'T' ? Regra::Virgula : Regra::Delimitada;
    };
    FormatacaoLinha f(Conexao);
    std::vector<Pedido> pedidos;
    for (std::size_t i = 0; i < Colunas.size(); ++i) {
        Posicao = static_cast<int>(i) + 1;
        const ColunaExpedicao& c = Colunas[i];
        const CelulaExpedicao& v = i < Linha.size() ? Linha[i] : CelulaExpedicao{};
        Pedido p;
        if (c.numerica) {
            p.ajuda = f.numero(v, c.formato, false);
        } else if (regra(i) == Regra::Fixa) {
            if (textoFixo(c))
                p.texto = c.formato;
            else if (comecaCom(c.titulo, "Data"))
                p.texto = v.texto;
            else if (titulaHora(c))
                p.ajuda = f.dataHora(v.texto, c.formato);
            else if (!c.formato.empty() && (c.formato[0] == '0' || c.formato[0] == '9'))
                p.ajuda = f.numero(v, c.formato, true);
            else
                p.ajuda = f.preenchido(v.texto, c.formato);
        } else if (regra(i) == Regra::Delimitada) {
            if (textoFixo(c))
                p.texto = trocaExp(c.formato, separador, ' ');
            else if (titulaHora(c))
                p.ajuda = f.dataHora(v.texto, c.formato);
            else if (comecaCom(c.titulo, "Zeros"))
                p.texto = c.formato;
            else
                p.texto = trocaExp(v.texto, ',', '.');
        } else {
            if (textoFixo(c) || comecaCom(c.titulo, "Zeros"))
                p.texto = c.formato;
            else if (titulaHora(c))
                p.ajuda = f.dataHora(v.texto, c.formato);
            else
                p.texto = trocaExp(v.texto, ',', '.');
        }
        pedidos.push_back(std::move(p));
    }
    Posicao = 0;
    try {
        f.executar();
    } catch (const std::exception& e) {
        // The statement names no column: the first column that needed the database is reported.
        for (std::size_t i = 0; i < pedidos.size(); ++i)
            if (pedidos[i].ajuda) {
                Posicao = static_cast<int>(i) + 1;
                break;
            }
        throw;
    }
    std::vector<std::string> r;
    for (std::size_t i = 0; i < Colunas.size(); ++i) {
        Posicao = static_cast<int>(i) + 1;
        const ColunaExpedicao& c = Colunas[i];
        const CelulaExpedicao& v = i < Linha.size() ? Linha[i] : CelulaExpedicao{};
        std::string bruto = pedidos[i].ajuda ? f.valor(*pedidos[i].ajuda).value_or("") : pedidos[i].texto;
        if (c.numerica) {
            const bool primeiraVirgula = regra(i) != Regra::Virgula || i == 0;
            if (v.nula && primeiraVirgula && comecaCom(c.formato, "9")) {
                bruto = " ";
            } else if (c.formato.find(',') != std::string::npos) {
                bruto = trocaExp(bruto, '.', ',');
            }
        } else if (regra(i) != Regra::Virgula) {
            if (const auto d = dataCurta(bruto))
                bruto = formataData(*d, c.formato);
            else if (c.formato.find('9') != std::string::npos && !textoFixo(c))
                bruto = aplicaMascaraExpedicao(c.formato, bruto);
        } else if (i > 0) {
            // The comma rules: a later text column's date re-formatted; the first kept as it is.
            if (const auto d = dataCurta(bruto)) bruto = formataData(*d, c.formato);
        }
        r.push_back(std::move(bruto));
    }
    return r;
}

// A value can never break its line or its columns: a line break becomes a blank in every kind; in
// the delimited kinds the separator becomes a blank (as the fixed texts' own rule), in the comma
// kind every comma a point (the first column too); a CSV value holding ";" or a quote is quoted.
std::string juntaLinhaTexto(char Tipo, const std::vector<std::string>& Valores) {
    std::string l;
    for (std::size_t i = 0; i < Valores.size(); ++i) {
        std::string v = trocaExp(trocaExp(Valores[i], '\r', ' '), '\n', ' ');
        if (Tipo == 'F') {
            l += v;
        } else if (Tipo == 'T') {
            l += (i ? "," : "") + AparaTexto(trocaExp(v, ',', '.'));
        } else if (Tipo == 'E') {
            v = AparaTexto(v);
            if (v.find_first_of(";\"") != std::string::npos) {
                std::string q = "\"";
                for (char c : v) q += c == '"' ? std::string("\"\"") : std::string(1, c);
                v = q + "\"";
            }
            l += (i ? ";" : "") + v;
        } else {
            const char separador = Tipo == 'P' ? ';' : '|';
            l += (i ? std::string(1, separador) : std::string()) + AparaTexto(trocaExp(v, separador, ' '));
        }
    }
    return l;
}

std::string numeroExp(double v) { return db::fixedNumber(v, 0); }

} // namespace

std::optional<std::string> extensaoArquivoExpedicao(const std::string& Formato) {
    const std::string f = AparaTexto(Formato);
    if (f == "T" || f == "P" || f == "F" || f == "I") return std::string(".txt");
    if (f == "J") return std::string(".json");
    if (f == "E") return std::string(".csv");
    return std::nullopt;
}

std::string aplicaMascaraExpedicao(const std::string& Mascara, const std::string& Valor) {
    const std::string mascara = Mascara.substr(0, Mascara.find(';'));
    const std::u32string m = utf8::decodifica(mascara), v = utf8::decodifica(Valor);
    static const std::u32string lugares = U"09#LlAaCc";
    std::u32string r;
    std::size_t j = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (m[i] == U'\\' && i + 1 < m.size()) {
            r += m[++i];
            if (j < v.size() && v[j] == m[i]) ++j;
        } else if (lugares.find(m[i]) != std::u32string::npos) {
            r += j < v.size() ? v[j++] : U' ';
        } else {
            r += m[i];
            if (j < v.size() && v[j] == m[i]) ++j;
        }
    }
    return utf8::codifica(r);
}

std::optional<std::string> escreverArquivoExpedicao(const std::string& Formato, const std::vector<ColunaExpedicao>& Colunas,
                                                    const std::vector<LinhaExpedicao>& Linhas, db::Database* Conexao) {
    if (!extensaoArquivoExpedicao(Formato)) return std::nullopt;
    const char tipo = AparaTexto(Formato)[0];
    int posicao = 0;
    auto erro = [&](const std::exception& e) -> ErroFormatoExpedicao {
        const int p = std::max(1, posicao);
        return ErroFormatoExpedicao(p, p <= static_cast<int>(Colunas.size()) ? Colunas[p - 1].titulo : std::string(), e.what());
    };
    try {
        if (tipo == 'J') {
            net::Json lista = net::Json::array();
            for (const LinhaExpedicao& l : Linhas) {
                net::Json o = net::Json::object();
                for (std::size_t i = 0; i < Colunas.size(); ++i) {
                    posicao = static_cast<int>(i) + 1;
                    const ColunaExpedicao& c = Colunas[i];
                    const CelulaExpedicao& v = i < l.size() ? l[i] : CelulaExpedicao{};
                    if (c.numerica) {
                        o[c.titulo] = v.nula ? net::Json(nullptr) : net::Json(v.numero);
                        continue;
                    }
                    std::string t = textoFixo(c) ? c.formato : v.texto;
                    if (const auto d = dataCurta(t)) t = formataData(*d, c.formato);
                    o[c.titulo] = t;
                }
                lista.push_back(std::move(o));
            }
            return lista.dump();
        }
        std::string texto;
        if (tipo == 'E') {
            for (std::size_t i = 0; i < Colunas.size(); ++i) texto += (i ? ";" : "") + Colunas[i].titulo;
            texto += "\r\n";
        }
        for (const LinhaExpedicao& l : Linhas) texto += juntaLinhaTexto(tipo, valoresLinha(tipo, Colunas, l, Conexao, posicao)) + "\r\n";
        return texto;
    } catch (const ErroFormatoExpedicao&) {
        throw;
    } catch (const std::exception& e) {
        throw erro(e);
    }
}

// ---- over the database ----

std::vector<CampoLayoutExpedicao> camposLayoutExpedicao(double IdLayout) {
    db::Query q;
    q.SQL().Add("select campo, descricao, coalesce(formato, '') as formato from orbek_ven.v_arquivo_expedicao");
    q.SQL().Add(" where id_layout_arquivo_exp_rec = :L::double precision order by ordem");
    q.ParamByName("L").setAsFloat(IdLayout);
    q.Open();
    std::vector<CampoLayoutExpedicao> c;
    for (q.First(); !q.Eof(); q.Next())
        c.push_back({q.FieldByName("CAMPO").asString(), q.FieldByName("DESCRICAO").asString(), q.FieldByName("FORMATO").asString()});
    return c;
}

std::vector<std::string> camposDisponiveisExpedicao() {
    db::Query q;
    q.SQL().Add("select campo from orbek_ven.v_exp_expedicao_campos_disp");
    q.Open();
    std::vector<std::string> c;
    for (q.First(); !q.Eof(); q.Next()) c.push_back(q.FieldByName("CAMPO").asString());
    return c;
}

std::string FormatoLayoutExportacao(double IdLayout) {
    db::Query q;
    q.SQL().Add("select coalesce(trim(formato), '') as formato from orbek_ven.layout_arquivo_exp_rec");
    q.SQL().Add(" where id_layout_arquivo_exp_rec = :L::double precision");
    q.ParamByName("L").setAsFloat(IdLayout);
    q.Open();
    return q.Eof() ? std::string() : q.FieldByName("FORMATO").asString();
}

bool notificarArquivoExpedicao(const std::string& Arquivo, const std::string& Email, double Empresa, const std::string& Numero,
                               const std::string& Chave, const std::string& NumeroPedido, const LogManager& Log) {
    (void)Numero;
    try {
        db::Query q;
        q.SQL().Add("select a.assunto, a.mensagem, coalesce(pn.remetente_default, '') as remetente from orbek_ven.parametros p");
        q.SQL().Add("  join orbek.auto_texto a on a.id_auto_texto = p.id_auto_texto_exped_fat_email");
        q.SQL().Add("  left join orbek.processo_notificacao pn on pn.id_processo_notificacao = 7");
        q.SQL().Add(" where p.codigo_empresa = :E::double precision");
        q.ParamByName("E").setAsFloat(Empresa);
        q.Open();
        if (q.Eof()) {
            Log("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi configurado! Por favor, "
                "verifique os Parâmetros Comerciais, aba Faturamento / Arquivo Expedição!",
                CorLog::Vermelho);
            return false;
        }
        const std::vector<TTag> tags{{"<NUMERO_PEDIDO>", NumeroPedido}};
        auto n = std::make_shared<TNotificacoes>();
        n->idProcesso = 7;
        n->remetente = q.FieldByName("REMETENTE").asString();
        n->destinatario = Email;
        n->assunto = SubstituiVariavelMensagem(q.FieldByName("ASSUNTO").asString(), tags);
        n->mensagem = SubstituiVariavelMensagem(q.FieldByName("MENSAGEM").asString(), tags);
        n->tabela = "ORBEK_NFE.NOTA_FISCAL";
        n->chave = Chave;
        n->codigoEmpresa = Empresa;
        auto anexo = std::make_shared<TAnexo>();
        anexo->nomeArquivo = std::filesystem::path(Arquivo).filename().string();
        anexo->caminhoArquivo = Arquivo;
        n->ListaAnexos.push_back(anexo);
        // The notification and its file together: a file that cannot be stored leaves no mail.
        const ResultadoFila r = EscreveFila({n});
        if (!r.ok()) throw std::runtime_error(r.erros.empty() ? std::string("nenhuma notificação gerada.") : r.erros.front());
        return true;
    } catch (const std::exception& e) {
        Log(std::string("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição Verifique: ") + e.what(),
            CorLog::Vermelho);
        return false;
    }
}

bool gerarArquivoExpedicao(const std::vector<CampoLayoutExpedicao>& Campos, const NotaArquivoExpedicao& Nota, double IdLayout,
                           const LogManager& Log) {
    const std::vector<std::string> emails = emailsFaturamentoEntidade(Nota.id_entidade_dest);
    std::vector<ColunaExpedicao> colunas;
    std::vector<LinhaExpedicao> linhas;
    std::string caminho;
    try {
        std::string sql = consultaDadosExpedicao(Campos, camposDisponiveisExpedicao());
        sql.replace(sql.rfind("$1"), 2, ":ID_NOTA_FISCAL::double precision");
        db::Query q;
        q.SQL().setText(sql);
        q.ParamByName("ID_NOTA_FISCAL").setAsFloat(Nota.id_nota_fiscal);
        q.Open();
        for (int i = 0; i < q.FieldCount(); ++i)
            colunas.push_back({q.Fields(i).FieldName(), Campos[static_cast<std::size_t>(i)].formato,
                               q.Fields(i).dataType() == db::FieldType::Float});
        for (q.First(); !q.Eof(); q.Next()) {
            LinhaExpedicao l;
            for (int i = 0; i < q.FieldCount(); ++i) {
                const db::Field& f = q.Fields(i);
                l.push_back({f.isNull(), f.isNull() ? 0 : (colunas[static_cast<std::size_t>(i)].numerica ? f.asFloat() : 0), f.asString()});
            }
            linhas.push_back(std::move(l));
        }
    } catch (const std::exception& e) {
        Log(e.what(), CorLog::Vermelho);
        return false;
    }
    if (linhas.empty()) {
        Log("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora para envio do Arquivo por "
            "E-mail!",
            CorLog::Vermelho);
        return false;
    }
    const std::string formato = FormatoLayoutExportacao(IdLayout);
    std::optional<std::string> texto;
    try {
        texto = escreverArquivoExpedicao(formato, colunas, linhas);
    } catch (const ErroFormatoExpedicao& e) {
        Log("Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout configurado possui o campo " +
                std::to_string(e.posicao) + " - " + e.titulo +
                " com problema de formato. Por favor, verifique o Cadastro de Layout de Arquivo Expedição/Recepção! " + e.what(),
            CorLog::Vermelho);
        return false;
    }
    if (!texto) return false;
    try {
        caminho = (std::filesystem::path(PastaTemporariaPrivada()) /
                   ("EXPEDICAO_NF" + AparaTexto(Nota.numero_documento) + *extensaoArquivoExpedicao(formato)))
                      .string();
        std::filesystem::remove(caminho);
        GravaArquivoPrivado(caminho, formato == "J" ? *texto : records::paraWindows1252(*texto));
    } catch (const std::exception& e) {
        Log(e.what(), CorLog::Vermelho);
        return false;
    }
    for (const std::string& email : emails)
        notificarArquivoExpedicao(caminho, email, Nota.codigo_empresa, Nota.numero_documento, numeroExp(Nota.id_nota_fiscal),
                                  Nota.numero_pedido, Log);
    std::error_code ignorado;
    std::filesystem::remove(caminho, ignorado);
    if (emails.empty())
        Log("Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do documento " +
                AparaTexto(Nota.numero_documento) + "!",
            CorLog::Vermelho);
    return true;
}

void enviarArquivoExpedicao(const std::vector<NotaArquivoExpedicao>& Selecao, const LogManager& Log) {
    bool configurando = false, ultimoGerou = false, modelo = false;
    for (const NotaArquivoExpedicao& n : Selecao) {
        ultimoGerou = false;
        try {
            db::Query q;
            q.SQL().Add("select coalesce(c.enviar_arquivo_expedicao_email, 0) as enviar, c.id_layout_arquivo_exp_rec as layout,");
            q.SQL().Add("       l.ativo, l.expedicao from orbek_fin.cliente c");
            q.SQL().Add("  left join orbek_ven.layout_arquivo_exp_rec l on l.id_layout_arquivo_exp_rec = c.id_layout_arquivo_exp_rec");
            q.SQL().Add(" where c.id_entidade = :E::double precision order by c.codigo_cliente limit 1");
            q.ParamByName("E").setAsFloat(n.id_entidade_dest);
            q.Open();
            if (q.Eof()) continue;
            const double layout = q.FieldByName("LAYOUT").asFloat();
            const std::string inicio = "Arquivo Expedição não enviado porque o Layout " + numeroExp(layout) +
                                       " parametrizado nas Preferências do Cliente " + numeroExp(n.id_entidade_dest);
            if (!q.FieldByName("ATIVO").isNull() && q.FieldByName("ATIVO").asFloat() != 1) {
                Log(inicio + " não está Ativo.", CorLog::Vermelho);
                continue;
            }
            if (!q.FieldByName("EXPEDICAO").isNull() && q.FieldByName("EXPEDICAO").asFloat() != 1) {
                Log(inicio + " não é do tipo Expedição.", CorLog::Vermelho);
                continue;
            }
            if (q.FieldByName("ENVIAR").asFloat() != 1) continue;
            if (!configurando) {
                Log("Configurando Layout Da Expedição para envio de email...", CorLog::Preto);
                Log("Carregando parâmetros...", CorLog::Preto);
                configurando = true;
            }
            const std::vector<CampoLayoutExpedicao> campos = camposLayoutExpedicao(layout);
            if (campos.empty()) continue;
            ultimoGerou = gerarArquivoExpedicao(campos, n, layout, Log);
            db::Query m;
            m.SQL().Add("select 1 from orbek_ven.parametros p join orbek.auto_texto a on a.id_auto_texto = p.id_auto_texto_exped_fat_email");
            m.SQL().Add(" where p.codigo_empresa = :E::double precision");
            m.ParamByName("E").setAsFloat(n.codigo_empresa);
            m.Open();
            modelo = !m.Eof();
        } catch (const std::exception& e) {
            Log(e.what(), CorLog::Vermelho);
        }
    }
    if (ultimoGerou && modelo) Log("Envio de email com o Layout da Expedição finalizado.", CorLog::Preto);
}

} // namespace orbek
