#include "payables/boleto_codigo_barras.h"

#include "frame/rotinas.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/value.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <cmath>
#include <libpq-fe.h>
#include <map>

namespace orbek {

namespace {

bool soDigitosBoleto(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool campoNumericoBoleto(const db::Field& f) {
    switch (f.dataType()) {
    case db::FieldType::Float:
    case db::FieldType::Integer:
    case db::FieldType::LargeInt:
        return true;
    default:
        return false;
    }
}

// A number written without trailing decimal zeros, with the plant's decimal comma.
std::string numeroSemZerosBoleto(double v) {
    QString s = QString::number(v, 'f', 2);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s.toStdString();
}

// A typed number: digits with at most one decimal comma or point, optional sign.
bool leNumeroBoleto(const std::string& texto, double& v) {
    QString s = QString::fromStdString(texto).trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    v = s.toDouble(&ok);
    return ok && std::isfinite(v);
}

// The due date of a collection barcode's free field, 0 when none (see DecompoeCodBarFEBRABAN).
db::DateTime vencimentoFEBRABAN(const std::string& codigo, db::DateTime emissao) {
    if (codigo.size() < 24) return db::DateTime();
    const std::size_t inicio = codigo[1] == '6' ? 23 : 19;
    if (codigo.size() < inicio + 8) return db::DateTime();
    const std::string d = codigo.substr(inicio, 8);
    if (!soDigitosBoleto(d)) return db::DateTime();
    const int ano = std::stoi(d.substr(0, 4)), mes = std::stoi(d.substr(4, 2)), dia = std::stoi(d.substr(6, 2));
    if (!QDate(ano, mes, dia).isValid()) return db::DateTime();
    const db::DateTime data = db::DateTime::fromDate(ano, mes, dia);
    if (emissao.serial() != 0 && emissao.date().serial() > data.serial()) return db::DateTime();
    return data;
}

int baseFEBRABAN(char identificador) { return identificador == '6' || identificador == '7' ? 10 : 11; }

} // namespace

void ChecaCodigoBoleto(const std::string& Codigo, int TipoLayout) {
    if (Codigo.empty()) return;
    if (TipoLayout == LayoutLinhaDigitavel) {
        if (Codigo.size() > 47)
            throw Refusal("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!", Refusal::Kind::Error);
        // The three field digits and the general check digit of the barcode the line stands for.
        if (!soDigitosBoleto(Codigo) || !ValidaLinhaDigitavel(Codigo) ||
            !ValidaCodigoBarras(LinhaDigitavelParaCodBarra(Codigo)))
            throw Refusal("Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!", Refusal::Kind::Error);
        return;
    }
    if (Codigo.size() > 44)
        throw Refusal("Atenção! Quantidade de dígitos do Código de Barra Incorreta!", Refusal::Kind::Error);
    if (!soDigitosBoleto(Codigo) || !ValidaCodigoBarras(Codigo))
        throw Refusal("Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!",
                      Refusal::Kind::Error);
}

std::string LinhaDigitavelParaCodBarra(const std::string& Linha) {
    const std::string l = Linha + std::string(Linha.size() < 47 ? 47 - Linha.size() : 0, ' ');
    return l.substr(0, 4) + l.substr(32, 1) + l.substr(33, 14) + l.substr(4, 5) + l.substr(10, 10) + l.substr(21, 10);
}

std::vector<PecaLayoutBoleto> LeLayoutBoleto(db::Database& Banco, double IdTipoCodBar, int TipoLayout) {
    db::Result r = Banco.execute("select /*PRG #6018 */ ordem, nome_campo, descricao, posicao, tamanho"
                                 "  from orbek_fin.v_config_boleto"
                                 " where coalesce(id_tipo_codbar, 0) = $1 and tipo = $2"
                                 " order by ordem, sequencial_config_boleto",
                                 {db::Value(IdTipoCodBar), db::Value(TipoLayout)});
    std::vector<PecaLayoutBoleto> out;
    for (int i = 0; i < PQntuples(r.get()); ++i) {
        PecaLayoutBoleto p;
        p.Ordem = db::leadingNumber(PQgetvalue(r.get(), i, 0)).value_or(0);
        p.NomeCampo = QString::fromUtf8(PQgetvalue(r.get(), i, 1)).trimmed().toUpper().toStdString();
        p.Descricao = PQgetvalue(r.get(), i, 2);
        p.Posicao = static_cast<int>(db::leadingNumber(PQgetvalue(r.get(), i, 3)).value_or(0));
        p.Tamanho = static_cast<int>(db::leadingNumber(PQgetvalue(r.get(), i, 4)).value_or(0));
        out.push_back(std::move(p));
    }
    return out;
}

int PosicaoMaximaLayout(const std::vector<PecaLayoutBoleto>& Layout) {
    int m = 0;
    for (const PecaLayoutBoleto& p : Layout) m = std::max(m, p.Posicao + p.Tamanho - 1);
    return m;
}

void AplicaLayoutBoleto(const std::vector<PecaLayoutBoleto>& Layout, const std::string& Codigo, db::DataSet& Registro) {
    if (Layout.empty()) return;
    const int maxima = PosicaoMaximaLayout(Layout);
    if (static_cast<int>(Codigo.size()) < maxima)
        throw Refusal("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\r"
                      "Existem campos parametrizados que vão até a posição " + std::to_string(maxima) +
                          " e o código de barras informado possui apenas " + std::to_string(Codigo.size()) + " posições.",
                      Refusal::Kind::Error);
    // Every piece of a column joined in layout order, then each column checked before any is written.
    std::vector<std::string> ordem;
    std::map<std::string, std::string> juntos;
    for (const PecaLayoutBoleto& p : Layout) {
        if (p.Posicao < 1 || p.Tamanho < 1) continue;
        if (!juntos.count(p.NomeCampo)) ordem.push_back(p.NomeCampo);
        juntos[p.NomeCampo] += Codigo.substr(static_cast<std::size_t>(p.Posicao - 1), static_cast<std::size_t>(p.Tamanho));
    }
    struct EscritaBoleto {
        db::Field* campo;
        bool numero;
        double valor;
        std::string texto;
    };
    std::vector<EscritaBoleto> escritas;
    for (const std::string& nome : ordem) {
        db::Field* f = Registro.FindField(nome);
        if (!f) throw Refusal("O campo " + nome + " da parametrização do banco não existe na modalidade de pagamento.");
        const std::string& t = juntos[nome];
        if (!campoNumericoBoleto(*f)) {
            escritas.push_back({f, false, 0, t});
            continue;
        }
        if (!soDigitosBoleto(t))
            throw Refusal("O trecho \"" + t + "\" do código não é numérico e não pode ir para o campo " + nome + ".");
        double v = db::leadingNumber(t).value_or(0);
        if (nome == "VALOR_DOCUMENTO") v /= 100;
        escritas.push_back({f, true, v, {}});
    }
    for (const EscritaBoleto& e : escritas) e.campo->setValue(e.numero ? db::Value(e.valor) : db::Value(e.texto));
}

std::string ValorCampoGradeBoleto(const db::Field& Campo) {
    if (Campo.isNull()) return " ";
    std::string t = campoNumericoBoleto(Campo) ? numeroSemZerosBoleto(Campo.asFloat()) : Campo.asString();
    return t.empty() ? " " : t;
}

void GravaCampoGradeBoleto(db::Field& Campo, const std::string& Valor) {
    if (QString::fromStdString(Valor).trimmed().isEmpty()) {
        Campo.clear();
        return;
    }
    if (!campoNumericoBoleto(Campo)) {
        Campo.setAsString(Valor);
        return;
    }
    double v = 0;
    if (!leNumeroBoleto(Valor, v)) throw Refusal("\"" + Valor + "\" não é um número válido para o campo " + Campo.FieldName() + ".");
    Campo.setAsFloat(v);
}

TCodBarFEBRABAN DecompoeCodBarFEBRABAN(const std::string& Codigo, db::DateTime DataEmissao) {
    TCodBarFEBRABAN r;
    if (Codigo.size() > 44) throw Refusal("Atenção! Quantidade de dígitos do Código de Barra Incorreta!", Refusal::Kind::Error);
    if (Codigo.size() < 44 || !soDigitosBoleto(Codigo))
        throw Refusal("Atenção! Dígito Verificador não confere!", Refusal::Kind::Error);
    const int base = baseFEBRABAN(Codigo[2]);
    if (DigitoModulo(Codigo.substr(0, 3) + Codigo.substr(4), base) != Codigo[3] - '0')
        throw Refusal("Atenção! Dígito Verificador não confere!", Refusal::Kind::Error);
    r.codigoBarra = Codigo;
    std::string* blocos[] = {&r.linhaDigitavelBloco1, &r.linhaDigitavelBloco2, &r.linhaDigitavelBloco3, &r.linhaDigitavelBloco4};
    for (std::size_t i = 0; i < 4; ++i) {
        *blocos[i] = Codigo.substr(i * 11, 11);
        *blocos[i] += std::to_string(DigitoModulo(*blocos[i], base));
    }
    r.Valor = db::leadingNumber(Codigo.substr(4, 11)).value_or(0) / 100;
    r.ValorEmReais = Codigo[2] == '6' || Codigo[2] == '8';
    r.DataVencimento = vencimentoFEBRABAN(Codigo, DataEmissao);
    return r;
}

bool CodBarFEBRABANComVencimento(const std::string& Codigo, db::DateTime DataEmissao) {
    return Codigo.size() == 44 && vencimentoFEBRABAN(Codigo, DataEmissao).serial() > 0;
}

void ChecaBlocoFEBRABAN(const std::string& Bloco, const std::string& Bloco1) {
    if (Bloco.empty()) return;
    if (Bloco.size() != 12)
        throw RecusaBlocoFEBRABAN("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.",
                                  Refusal::Kind::Warning, ErroBlocoFEBRABAN::Tamanho);
    if (Bloco1.size() < 12)
        throw RecusaBlocoFEBRABAN("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.",
                                  Refusal::Kind::Warning, ErroBlocoFEBRABAN::Bloco1);
    if (!soDigitosBoleto(Bloco) ||
        DigitoModulo(Bloco.substr(0, 11), baseFEBRABAN(Bloco1[2])) != Bloco[11] - '0')
        throw RecusaBlocoFEBRABAN("Atenção! Dígito Verificardo não confere!", Refusal::Kind::Error, ErroBlocoFEBRABAN::Digito);
}

std::string CodBarDosBlocosFEBRABAN(const std::string& B1, const std::string& B2, const std::string& B3,
                                    const std::string& B4) {
    if (B1.size() + B2.size() + B3.size() + B4.size() != 48) return {};
    if (B1.size() != 12 || B2.size() != 12 || B3.size() != 12 || B4.size() != 12) return {};
    return B1.substr(0, 11) + B2.substr(0, 11) + B3.substr(0, 11) + B4.substr(0, 11);
}

void GravaCodBarFEBRABAN(const TCodBarFEBRABAN& Registro, db::DataSet& Linha, bool ComValorDocumento) {
    Linha["CODIGO_BARRA_BOLETO"].setAsString(Registro.codigoBarra);
    if (Registro.DataVencimento.serial() > 0) Linha["DATA_VENCIMENTO_BOLETO"].setAsDateTime(Registro.DataVencimento);
    Linha["LINHA_DIGITAVEL_BLOCO1"].setAsString(Registro.linhaDigitavelBloco1);
    Linha["LINHA_DIGITAVEL_BLOCO2"].setAsString(Registro.linhaDigitavelBloco2);
    Linha["LINHA_DIGITAVEL_BLOCO3"].setAsString(Registro.linhaDigitavelBloco3);
    Linha["LINHA_DIGITAVEL_BLOCO4"].setAsString(Registro.linhaDigitavelBloco4);
    Linha["LINHA_DIGITAVEL_BOLETO"].setAsString(Registro.linhaDigitavelBloco1 + Registro.linhaDigitavelBloco2 +
                                                Registro.linhaDigitavelBloco3 + Registro.linhaDigitavelBloco4);
    if (!Registro.ValorEmReais) return;
    Linha["VALOR"].setAsFloat(Registro.Valor);
    if (ComValorDocumento) Linha["VALOR_DOCUMENTO"].setAsFloat(Registro.Valor);
}

} // namespace orbek
