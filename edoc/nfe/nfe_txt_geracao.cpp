/*
 * Runs the generation of electronic notes as one transaction: it checks the kind and the company's
 * settings, puts the requested keys under IN-list key 1 and walks the note query row by row. For
 * emitter type 2 each row gets its observation text, number, items and titles, then a block from
 * escreveNotaTXT that is stored and appended to the batch; other types write no text. The note ids
 * go under IN-list key 2, which stays filled for emitter type 1 or the conference print. The batch
 * file takes its name before the commit and is removed if the commit fails, so that order matters.
 */
#include "edoc/nfe/nfe_txt_geracao.h"

#include "edoc/nfe/nfe_txt.h"
#include "edoc/nfe/nfe_txt_sql.h"
#include "frame/rotinas.h"
#include "frame/u_orbek.h"
#include "frame/u_orbek_clausula_in.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transacao.h"
#include "platform/records/encoding.h"
#include "platform/records/record_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <stdexcept>

namespace orbek {
namespace {

// Counted in characters by CortaObservacaoNFe, so the UTF-8 text may take more bytes than this.
inline constexpr std::size_t kTamanhoObservacaoNFe = 4344;
inline constexpr const char* kMsgTipoNotaInvalido = "Tipo de nota inválido para a geração da NF-e: ";
// The limit is spelled out here and held as a number in kMaximoNotasNFe: changing one means
// changing the other.
inline constexpr const char* kMsgMaximoNotas = "A geração da NF-e aceita no máximo 200 notas por vez.";
inline constexpr const char* kMsgSemPasta =
    "A pasta de destino do arquivo NF-e não está configurada nos parâmetros da empresa.";

// The error of a step: its prefix, CR, the underlying message.
[[noreturn]] void falhaEtapaNFe(const char* Prefixo, const std::exception& Erro) {
    throw std::runtime_error(std::string(Prefixo) + "\r" + Erro.what());
}

// Runs one step so that its failure tells which part of the run stopped. The step's error leaves
// as a std::runtime_error with the prefix in front, so callers can't catch it by its original
// type.
template <class F>
void etapaNFe(const char* Prefixo, F&& Passo) {
    try {
        std::forward<F>(Passo)();
    } catch (const Refusal&) {
        // Refusals keep their type and kind. This handler has to stay ahead of the general one,
        // which would turn a refusal into a prefixed runtime_error.
        throw;
    } catch (const std::exception& e) {
        falhaEtapaNFe(Prefixo, e);
    }
}

// Decides which table stores the text: these three kinds go under the outgoing note's key, the
// others, DS included, under the entry note's key.
bool tipoSaidaNFe(const std::string& Tpnf) { return Tpnf == "F" || Tpnf == "A" || Tpnf == "DE"; }

std::string textoCampoNFe(db::DataSet& Dados, std::string_view Coluna) { return Dados.FieldByName(Coluna).asString(); }

// Characters a file name may not carry (nor the folder's separators).
std::string limpaNomeArquivoNFe(const std::string& Texto) {
    std::string s;
    s.reserve(Texto.size());
    // Bytes are compared unsigned, so those of accented UTF-8 letters (128 and above) stay; as
    // negative signed chars they would be dropped. "ANA/1:2" comes out as "ANA12".
    for (char c : Texto)
        if (std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos && static_cast<unsigned char>(c) >= 32) s.push_back(c);
    return s;
}

long long numeroNotaNFe(const std::string& Texto) {
    const auto v = db::readNumber(AparaTexto(Texto));
    // Text that doesn't read as a number gives 0 rather than an error; rounding keeps a value held
    // as 122.9999999 from being cut to 122.
    return v ? static_cast<long long>(std::llround(*v)) : 0;
}

// The statement that stores one note's text (replacing the row of an earlier run), prepared once
// per run; date and login are stamped by the table's trigger.
void preparaGravacaoNFe(db::Query& Q, const std::string& Tpnf) {
    if (tipoSaidaNFe(Tpnf))
        Q.SQL().setText("insert into orbek_mat.arquivo_texto_nfe (sequencial_nota_saida, nfe) values (:CHAVE::double precision, :NFE)"
                        " on conflict (sequencial_nota_saida) do update set nfe = excluded.nfe");
    else
        Q.SQL().setText("insert into orbek_mat.arquivo_texto_nfe_entrada (sequencial_nota_entrada, nfe)"
                        " values (:CHAVE::double precision, :NFE)"
                        " on conflict (sequencial_nota_entrada) do update set nfe = excluded.nfe");
    // Placeholder values give both parameters their type before Prepare; gravaTextoNFe replaces
    // them for each note.
    Q.ParamByName("CHAVE").setAsFloat(0);
    Q.ParamByName("NFE").setAsString(std::string());
    Q.Prepare();
}

void gravaTextoNFe(db::Query& Q, double Chave, const std::string& Texto) {
    Q.ParamByName("CHAVE").setAsFloat(Chave);
    // The stored text is a complete batch of one note, with its own header. The block alone goes
    // into the run's batch, whose single header counts all the notes.
    Q.ParamByName("NFE").setAsString("NOTA FISCAL|1|\r" + Texto);
    Q.ExecSQL();
}

// A per-note query prepared once for the run: its numeric parameters typed, then its text ones.
void preparaConsultaNFe(db::Query& Q, const char* Sql, std::initializer_list<const char*> Numericos,
                        std::initializer_list<const char*> Textos = {}) {
    Q.SQL().setText(Sql);
    // As in preparaGravacaoNFe, the values only fix the parameter types. A name listed here must
    // exist in the statement, and callers set the real value before each Open.
    for (const char* p : Numericos) Q.ParamByName(p).setAsFloat(0);
    for (const char* p : Textos) Q.ParamByName(p).setAsString(std::string());
    Q.Prepare();
}

std::string dataHoraArquivoNFe(db::Database& Banco) {
    std::array<std::uint16_t, 7> p{};
    DecompoeDataHora(p, DataHoraServidor(&Banco));
    char b[32];
    // Day, month, year, then hour, minute and second, zero-padded so that the stamp has a fixed 14
    // digits: minute 7 prints as 07. The time is the database server's, not the workstation's.
    std::snprintf(b, sizeof b, "%02u%02u%04u%02u%02u%02u", p[2], p[1], p[0], p[3], p[4], p[5]);
    return b;
}

// Writes the batch under a partial name and gives it its name; the partial file goes with any
// failure.
void gravaLoteNFe(const std::filesystem::path& Caminho, const std::string& Lote) {
    records::ArquivoRegistros arquivo(Caminho, records::Gravacao::Parcial, records::FimLinha::Cr);
    std::size_t inicio = 0;
    while (inicio < Lote.size()) {
        std::size_t fim = Lote.find('\r', inicio);
        // A last record without a CR runs to the end of the text. With "A|\rB|\r" the cuts fall at
        // 2 and 5, inicio ends at 6, the size, and no empty third record is written.
        if (fim == std::string::npos) fim = Lote.size();
        arquivo.escreve(std::string_view(Lote).substr(inicio, fim - inicio));
        inicio = fim + 1;
    }
    arquivo.fecha();  // the complete file takes its name (created anew over one of the same name)
}

} // namespace

bool TipoNotaNFeValido(const std::string& Tpnf) {
    // The match is exact and case-sensitive: "f" is not a valid kind.
    static const std::set<std::string> tipos{"F", "A", "DE", "FE", "DS", "ES", "EC"};
    return tipos.count(Tpnf) > 0;
}

// A valid kind may still have no set of queries; ExecutaGeracaoNFe then refuses it with an
// information message.
bool TipoNotaNFeDisponivel(const std::string& Tpnf) { return consultasTipoNFeTXT(Tpnf) != nullptr; }

ParametrosEmissorNFe LeParametrosEmissorNFe(double Empresa, db::Database& Banco) {
    db::Query q(Banco);
    q.SQL().setText("select /*PRG# 5150*/ p.pasta_destino_nfe, coalesce(p.identificacao_ambiente_nfe, 2) as ambiente,"
                    "       trim(coalesce(p.ip_nfe, '')) as ip_nfe,"
                    "       coalesce(trim(trunc(p.porta_nfe)::bigint::varchar), '') as porta_nfe,"
                    "       coalesce(p.tipo_emissor, 0) as tipo_emissor, coalesce(p.imprime_danfe_conferencia, 0) as imprime"
                    "  from orbek_ven.parametros p where p.codigo_empresa = :EMPRESA::double precision");
    q.ParamByName("EMPRESA").setAsFloat(Empresa);
    q.Open();
    ParametrosEmissorNFe p;
    // A company without a parameter row gets the struct's defaults: environment 2 and emitter type
    // 0, under which a run writes no file.
    if (q.IsEmpty()) return p;
    p.pasta = AparaTexto(q["PASTA_DESTINO_NFE"].asString());
    p.ambiente = q["AMBIENTE"].asInteger();
    p.ip = q["IP_NFE"].asString();
    p.porta = q["PORTA_NFE"].asString();
    p.tipoEmissor = q["TIPO_EMISSOR"].asInteger();
    p.imprimeDanfe = q["IMPRIME"].asInteger();
    return p;
}

std::string NomeArquivoLoteNFe(long long Menor, long long Maior, const std::string& Usuario, const std::string& DataHora,
                               const std::string& Romaneio) {
    // Lowest 120, highest 125, user ANA and list "(Romaneio_77)" give "NFe_120-125_ANA_", the time
    // stamp, then "(Romaneio_77).txt". The stamp and the list follow each other without a
    // separator.
    return "NFe_" + std::to_string(Menor) + "-" + std::to_string(Maior) + "_" + limpaNomeArquivoNFe(Usuario) + "_" +
           limpaNomeArquivoNFe(DataHora) + limpaNomeArquivoNFe(Romaneio) + ".txt";
}

std::string CortaObservacaoNFe(const std::string& Texto) {
    // The cut is made on decoded characters, not bytes: an "é" takes two bytes in UTF-8, and a
    // byte cut could leave half of it at the end.
    const std::u32string c = utf8::decodifica(Texto);
    if (c.size() <= kTamanhoObservacaoNFe) return Texto;
    return utf8::codifica(std::u32string_view(c).substr(0, kTamanhoObservacaoNFe));
}

ResultadoGeracaoNFe ExecutaGeracaoNFe(const std::vector<double>& Notas, const std::string& Tpnf, double Nfini,
                                       double Empresa, db::Database& Banco, AcompanhamentoNFe* Acomp) {
    if (!TipoNotaNFeValido(Tpnf)) throw Refusal(kMsgTipoNotaInvalido + Tpnf);
    const ConsultasTipoNFeTXT* consultas = consultasTipoNFeTXT(Tpnf);
    if (!consultas)
        throw Refusal("A geração do arquivo NF-e das notas do tipo \"" + Tpnf + "\" ainda não está disponível nesta versão.",
                      Refusal::Kind::Information);
    if (Notas.size() > kMaximoNotasNFe) throw Refusal(kMsgMaximoNotas);

    ResultadoGeracaoNFe r;
    r.parametros = LeParametrosEmissorNFe(Empresa, Banco);
    const bool texto = r.parametros.tipoEmissor == 2;
    // The folder is checked before the transaction opens, so this refusal has nothing to undo.
    if (texto && r.parametros.pasta.empty()) throw Refusal(kMsgSemPasta, Refusal::Kind::Warning);

    // One unit: IN-lists, stored texts; committed only once the batch file has its name.
    db::UnidadeTransacao unidade(Banco, "geracao_nfe_txt");
    // Keys left by an earlier run would otherwise join this one. The note query gets no parameter
    // below: the requested notes reach it through this list.
    LimpaClausulaIn(1, Banco);
    std::vector<db::Value> chaves;
    chaves.reserve(Notas.size());
    for (double n : Notas) chaves.emplace_back(n);
    InsereClausulaIn(1, chaves, Banco);
    {
        db::Query lista(Banco);
        preparaConsultaNFe(lista, consultas->lista, {"NOTA"});
        // One lookup per requested key keeps the order of the request. A key the query doesn't
        // find adds no entry, so it can't appear in naoGeradas later either.
        for (double n : Notas) {
            lista.Close();
            lista.ParamByName("NOTA").setAsFloat(n);
            lista.Open();
            if (!lista.IsEmpty())
                r.solicitadas.push_back({lista["CHAVE"].asString(), lista["NUMERO"].asString(), lista["SERIE"].asString(),
                                         lista["DESTINATARIO"].asString()});
        }
    }
    if (Acomp) Acomp->buscando(static_cast<int>(Notas.size()));

    db::Query qNF(Banco), qItem(Banco), qInfCpl(Banco), qTotalNFP(Banco), qNPR(Banco), qTitulo(Banco), qGrava(Banco), qRef(Banco);
    qNF.SQL().setText(consultas->nota);
    etapaNFe(kErroSelecionarNotasNFe, [&] { qNF.Open(); });

    std::string lote;
    std::string romaneio;
    // With no row from the note query no batch is written, and in a text run all of solicitadas
    // ends up in naoGeradas.
    if (!qNF.IsEmpty()) {
        if (Acomp) Acomp->montando();
        LimpaClausulaIn(2, Banco);
        const bool comTitulos = Tpnf == "F" || Tpnf == "A";
        const bool comInfCpl = Tpnf == "F" || Tpnf == "A" || Tpnf == "DE" || Tpnf == "FE" || Tpnf == "DS";
        // Numbers from Nfini on replace the notes' own only for kind F in the homologation
        // environment; a negative Nfini such as -1 keeps the stored numbers. With Nfini 500, three
        // notes get 500, 501 and 502 in row order.
        const bool numerada = Tpnf == "F" && Nfini > -1 && r.parametros.ambiente == 2;
        double proximo = Nfini;
        std::vector<db::Value> notasFiscais;
        // The per-note statements are prepared once, ahead of the loop, each under the prefix of
        // its step; the loop then only closes, binds and opens them.
        if (texto) {
            etapaNFe(kErroItensNFe, [&] { preparaConsultaNFe(qItem, consultas->itens, {"SEQUENCIAL_NOTA"}); });
            etapaNFe(kErroInformacoesAdicionaisNFe, [&] {
                preparaConsultaNFe(qInfCpl, kSqlInfCplNFeTXT, {"SEQUENCIAL_NOTA", "CODIGO_EMPRESA"}, {"TPNF"});
                if (Tpnf == "FE") {
                    preparaConsultaNFe(qTotalNFP, kSqlTotalNFPNFeTXT, {"SEQUENCIAL_NOTA", "ID_PROPRIEDADE_RURAL", "ID_ORDEM_COMPRA_GADO"});
                    preparaConsultaNFe(qNPR, kSqlNPRNFeTXT, {"ID_ACERTO"});
                }
            });
            if (comTitulos) etapaNFe(kErroTitulosNFe, [&] { preparaConsultaNFe(qTitulo, kSqlTituloNFeTXT, {"NFAT", "SEQUENCIAL_NOTA"}); });
            if (consultas->referencias)
                etapaNFe(kErroReferenciasNFe, [&] { preparaConsultaNFe(qRef, consultas->referencias, {"SEQUENCIAL_NOTA"}); });
            etapaNFe(kErroRegistroNFe, [&] { preparaGravacaoNFe(qGrava, Tpnf); });
        }
        for (qNF.First(); !qNF.Eof(); qNF.Next()) {
            const db::Value idNota = qNF["ID_NOTA_FISCAL"].value();
            // Notes without an electronic-note id are left out of the list but still go on to be
            // written. This comes before the emitter test because type 1 needs the ids too.
            if (!idNota.isNull()) {
                notasFiscais.push_back(idNota);
                r.notasFiscais.push_back(qNF["ID_NOTA_FISCAL"].asFloat());
            }
            const double chave = qNF["SEQUENCIAL_NOTA"].asFloat();
            // For emitter type 1 collecting ids is the whole job: processadas stays empty and the
            // gauge doesn't move.
            if (r.parametros.tipoEmissor == 1) continue;
            if (Acomp) Acomp->avanca();
            r.processadas.push_back(chave);
            if (!texto) continue;

            std::string observacao;
            if (comInfCpl) {
                etapaNFe(kErroInformacoesAdicionaisNFe, [&] {
                    qInfCpl.Close();
                    qInfCpl.ParamByName("SEQUENCIAL_NOTA").setAsFloat(chave);
                    qInfCpl.ParamByName("CODIGO_EMPRESA").setAsFloat(qNF["CODIGO_EMPRESA"].asFloat());
                    qInfCpl.ParamByName("TPNF").setAsString(Tpnf);
                    qInfCpl.Open();
                    // Each row brings its own trailing space, which also separates the total
                    // appended below for kind FE.
                    for (qInfCpl.First(); !qInfCpl.Eof(); qInfCpl.Next()) observacao += qInfCpl["OBSERVACAO"].asString() + " ";
                    if (Tpnf == "FE") {
                        qTotalNFP.Close();
                        qTotalNFP.ParamByName("SEQUENCIAL_NOTA").setAsFloat(chave);
                        // The column's value is handed over as it is, so a null stays null instead
                        // of becoming a number.
                        qTotalNFP.ParamByName("ID_PROPRIEDADE_RURAL").setValue(qNF["ID_PROPRIEDADE_RURAL"].value());
                        qTotalNFP.ParamByName("ID_ORDEM_COMPRA_GADO").setValue(qNF["ID_ORDEM_COMPRA_GADO"].value());
                        qTotalNFP.Open();
                        if (!qTotalNFP.IsEmpty()) observacao += qTotalNFP["NFP_VALOR_TOTAL"].asString();
                        qNPR.Close();
                        qNPR.ParamByName("ID_ACERTO").setValue(qNF["ID_ACERTO"].value());
                        qNPR.Open();
                        if (!qNPR.IsEmpty()) {
                            observacao += " Desdobramento da(s) NPR(s).:";
                            for (qNPR.First(); !qNPR.Eof(); qNPR.Next()) observacao += qNPR["NPR"].asString();
                        }
                    }
                });
            }
            observacao = CortaObservacaoNFe(observacao);
            if (consultas->referencias) {
                etapaNFe(kErroReferenciasNFe, [&] {
                    qRef.Close();
                    qRef.ParamByName("SEQUENCIAL_NOTA").setAsFloat(chave);
                    qRef.Open();
                });
                if (Tpnf == "A" || Tpnf == "DS") {
                    std::string referencias;
                    for (qRef.First(); !qRef.Eof(); qRef.Next()) referencias += qRef["OBSERVACAO"].asString();
                    if (!AparaTexto(referencias).empty()) referencias = std::string(kCabecalhoReferenciasNFe) + " " + AparaTexto(referencias);
                    // The joined text is cut again, since each part may fit and the sum not: 4340
                    // characters plus a space and 100 of references make 4441, and the references
                    // keep only their first 3.
                    observacao = CortaObservacaoNFe(AparaTexto(AparaTexto(observacao) + " " + AparaTexto(referencias)));
                }
            }

            const long long numero = numerada ? static_cast<long long>(std::llround(proximo)) : numeroNotaNFe(textoCampoNFe(qNF, "nNF"));
            if (numerada) proximo += 1;
            // The starting values, 999999999 and 0, let the first note set both ends; the two
            // become the range in the file name.
            r.menorNumero = std::min(r.menorNumero, numero);
            r.maiorNumero = std::max(r.maiorNumero, numero);

            etapaNFe(kErroItensNFe, [&] {
                qItem.Close();
                qItem.ParamByName("SEQUENCIAL_NOTA").setAsFloat(chave);
                qItem.Open();
            });
            if (comTitulos)
                etapaNFe(kErroTitulosNFe, [&] {
                    qTitulo.Close();
                    // Titles are asked for under the number that goes into record B, so a
                    // renumbered note gets its titles by the new number.
                    qTitulo.ParamByName("NFAT").setAsFloat(static_cast<double>(numero));
                    qTitulo.ParamByName("SEQUENCIAL_NOTA").setAsFloat(chave);
                    qTitulo.Open();
                });
            FontesNotaTXT fontes;
            fontes.tpnf = Tpnf;
            // The sources are pointers to the open queries, so the block has to be written before
            // qNF moves on or the others are reopened.
            fontes.Nota = &qNF;
            fontes.Itens = &qItem;
            fontes.Titulos = comTitulos ? &qTitulo : nullptr;
            fontes.Referencias = consultas->referencias ? &qRef : nullptr;
            fontes.Numero = numero;
            fontes.Observacao = observacao;
            BlocoNotaTXT bloco;
            // An error of the writer carries the items' prefix, even when the missing column
            // belongs to another source.
            etapaNFe(kErroItensNFe, [&] { bloco = escreveNotaTXT(fontes); });
            for (auto& a : bloco.avisos) r.avisos.push_back(std::move(a));
            etapaNFe(kErroRegistroNFe, [&] { gravaTextoNFe(qGrava, chave, bloco.texto); });
            lote += bloco.texto;
            ++r.notasEscritas;
            // Overwritten by each note, so the file name carries the loading list of the last one.
            if (Tpnf == "F") romaneio = "(Romaneio_" + AparaTexto(qNF["SEQUENCIAL_ROMANEIO"].asString()) + ")";
        }
        InsereClausulaIn(2, notasFiscais, Banco);
        if (Acomp) Acomp->gravando();
    }

    std::filesystem::path publicado;
    if (texto && r.notasEscritas > 0) {
        const std::filesystem::path pasta(r.parametros.pasta);
        r.arquivo = NomeArquivoLoteNFe(r.menorNumero, r.maiorNumero, UsuarioBanco(&Banco), dataHoraArquivoNFe(Banco), romaneio);
        const std::filesystem::path caminho = pasta / r.arquivo;
        r.caminho = caminho.string();
        try {
            if (caminho.filename() != r.arquivo || caminho.parent_path() != pasta)
                throw std::runtime_error("nome de arquivo fora da pasta");
            gravaLoteNFe(caminho, cabecalhoLoteTXT(static_cast<std::size_t>(r.notasEscritas)) + lote);
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string(kErroSalvarArquivoNFe) + r.arquivo + "\rVerifique se o caminho " +
                                     r.parametros.pasta + " está acessível.\r" + e.what());
        }
        // Set only once the file is complete under its name; the commit's handler uses it to tell
        // whether there is a file to remove.
        publicado = caminho;
        r.mensagem = "Arquivo " + r.arquivo + " gerado com sucesso!\rSalvo em: " + r.parametros.pasta;
        if (!r.avisos.empty()) {
            r.mensagem += "\r\rCódigos fora das tabelas do leiaute (verifique estas notas):";
            for (const auto& a : r.avisos) r.mensagem += "\r" + a;
        }
    }
    if (texto) {
        std::set<std::string> feitas;
        // Keys are compared as whole-number text: 1234.0 becomes "1234" and has to equal the
        // trimmed CHAVE of the list query.
        for (double k : r.processadas) feitas.insert(std::to_string(static_cast<long long>(std::llround(k))));
        for (const auto& s : r.solicitadas)
            if (!feitas.count(AparaTexto(s.chave))) r.naoGeradas.push_back(s);
    }
    // Key 2 is the conference DANFE's and the transmit question's, which clear it; a text run
    // without the conference leaves it empty as it found it.
    if (r.parametros.tipoEmissor != 1 && r.parametros.imprimeDanfe != 1) LimpaClausulaIn(2, Banco);
    try {
        unidade.Confirma();
    } catch (...) {
        if (!publicado.empty()) {
            // The error code keeps a failed removal from throwing, so the caller still gets the
            // commit's own error.
            std::error_code ignorado;
            std::filesystem::remove(publicado, ignorado);
        }
        throw;
    }
    return r;
}

} // namespace orbek
