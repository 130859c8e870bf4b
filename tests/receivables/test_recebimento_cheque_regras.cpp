// Rules of the cheque and conversion settlements and of the promissory note that need no screen:
// totals to the cent, the cheque's magnetic line from the reader, the reader's serial settings,
// the value proposed for the next new title, the two-line asterisk fill and the words of the note.
#include "frame/extenso.h"
#include "platform/db/mem_table.h"
#include "platform/serial/serial_port.h"
#include "receivables/recebimento_cheque_regras.h"
#include "receivables/u_rrelatorio_nota_promissoria.h"

#include <gtest/gtest.h>

#include <QFont>

using namespace orbek;

TEST(ChequeRules, TotalsAreComparedAsTheyReadToTheCent) {
    struct Caso {
        double recebimentos, cheques;
        bool iguais;
    };
    // 0.1 + 0.2 is a little above 0.3 in binary floating point, so a plain == would refuse totals
    // that read the same on screen.
    const Caso casos[] = {{1000.004, 1000.00, true}, {1000.01, 1000.00, false}, {999.99, 1000.00, false},
                          {0.1 + 0.2, 0.3, true},    {600.0 + 400.0, 1000.0, true}};
    for (const Caso& c : casos) EXPECT_EQ(TotaisIguaisCentavos(c.recebimentos, c.cheques), c.iguais) << c.recebimentos;
}

// STX "<" 8 digits "<" 10 digits ">" 12 digits ":" ETX, through the reader's framing.
TEST(ChequeRules, AMagneticLineFromTheReaderFillsBankAgencyChequeAndAccount) {
    db::MemTable p;
    for (const char* c : {"PORTA_LEITOR", "PARIDADE_LEITOR", "CONTROLE_FLUXO_LEITOR"}) p.addField(c, db::FieldType::String, 20);
    for (const char* c : {"BITS_SEGUNDOS_LEITOR", "BITS_DADOS_LEITOR", "BITS_PARADA_LEITOR"}) p.addField(c, db::FieldType::Float);
    p.CreateDataSet();
    // Values go by position: the three text fields first, then the three numeric ones, in the
    // order of the addField calls. Reordering the fields without this list would put the parity in
    // the port's place.
    p.AppendRecord({"ttyUSB0", "Par", "Hardware", 9600.0, 8.0, 1.5});
    serial::DispositivoFalso leitor;
    leitor.Configura(ConfiguracaoLeitorCheque(p));
    std::string lido;
    // The packet has to be delivered during Injeta: the line after it reads lido at once, with no
    // event loop in between.
    leitor.OnPacket = [&](const QByteArray& b) { lido = b.toStdString(); };
    leitor.Injeta(QByteArray("\x02<00112345<6789012345>678901234567:\x03", 37));
    const LeituraCheque l = LeCheque(lido);
    // Codigo is the three digit groups joined without their marks, 8 + 10 + 12 = 30 digits. Bank
    // and agency are the first seven of them; the cheque number fits the second group after its
    // 678, and the account the third group just before its last digit.
    EXPECT_EQ(l.Codigo, "001123456789012345678901234567");
    EXPECT_EQ(l.Banco, "001");
    EXPECT_EQ(l.Agencia, "1234");
    EXPECT_EQ(l.Cheque, "901234");
    EXPECT_EQ(l.Conta, "123456");
    const serial::Configuracao& c = leitor.configuracao();
    EXPECT_EQ(c.Porta, QStringLiteral("ttyUSB0"));
    EXPECT_EQ(c.Velocidade, 9600);
    EXPECT_EQ(c.BitsDados, 8);
    EXPECT_EQ(c.BitsParada, serial::Parada::UmEMeio);
    EXPECT_EQ(c.ParidadeBits, serial::Paridade::Par);
    EXPECT_EQ(c.Controle, serial::Fluxo::Hardware);
    // A short line gives what there is.
    EXPECT_EQ(LeCheque("<12>").Banco, "12");
    EXPECT_EQ(LeCheque("<12>").Conta, "");
}

TEST(ChequeRules, ReaderSettingsOutsideTheListedValuesFallBack) {
    db::MemTable p;
    for (const char* c : {"PORTA_LEITOR", "PARIDADE_LEITOR", "CONTROLE_FLUXO_LEITOR"}) p.addField(c, db::FieldType::String, 20);
    for (const char* c : {"BITS_SEGUNDOS_LEITOR", "BITS_DADOS_LEITOR", "BITS_PARADA_LEITOR"}) p.addField(c, db::FieldType::Float);
    p.CreateDataSet();
    // Each value lies outside what the rule accepts, and the fallback is not a neutral one: 1200
    // becomes 2400, 9 data bits become 7, 3 stop bits become two, and an unknown parity word
    // becomes Espaco rather than Nenhuma. A null port gives COM2.
    p.AppendRecord({nullptr, "Qualquer", "Outro", 1200.0, 9.0, 3.0});
    const serial::Configuracao c = ConfiguracaoLeitorCheque(p);
    EXPECT_EQ(c.Porta, QStringLiteral("COM2"));
    EXPECT_EQ(c.Velocidade, 2400);
    EXPECT_EQ(c.BitsDados, 7);
    EXPECT_EQ(c.BitsParada, serial::Parada::Dois);
    EXPECT_EQ(c.ParidadeBits, serial::Paridade::Espaco);
    EXPECT_EQ(c.Controle, serial::Fluxo::Nenhum);

    const std::pair<double, serial::Parada> paradas[] = {
        {1, serial::Parada::Um}, {1.5, serial::Parada::UmEMeio}, {2, serial::Parada::Dois}, {3, serial::Parada::Dois}};
    for (const auto& [v, esperado] : paradas) EXPECT_EQ(BitsParadaLeitor(v), esperado) << v;
    // The words are matched with their accents, and an empty text takes the same fallback as an
    // unknown word.
    const std::pair<const char*, serial::Paridade> paridades[] = {
        {"Nenhum", serial::Paridade::Nenhuma}, {"Par", serial::Paridade::Par}, {"Ímpar", serial::Paridade::Impar},
        {"Marca", serial::Paridade::Marca},    {"Espaço", serial::Paridade::Espaco}, {"", serial::Paridade::Espaco}};
    for (const auto& [t, esperado] : paridades) EXPECT_EQ(ParidadeLeitor(t), esperado) << t;
}

// The proposal is the origins' total less what the new titles already hold, never below zero: 1000
// - 400 gives 600, and 1000 - 1200 gives 0, not -200.
TEST(ConversionRules, TheNextTitleProposesWhatTheOriginsStillLack) {
    EXPECT_DOUBLE_EQ(ValorNovoTituloConversao(300.0 + 700.0, 0), 1000.0);
    EXPECT_DOUBLE_EQ(ValorNovoTituloConversao(1000.0, 400.0), 600.0);
    EXPECT_DOUBLE_EQ(ValorNovoTituloConversao(1000.0, 1000.0), 0.0);
    EXPECT_DOUBLE_EQ(ValorNovoTituloConversao(1000.0, 1200.0), 0.0);
}

TEST(PromissoryNote, WordsOfTheAmountAndOfTheDueDate) {
    const std::pair<double, const char*> valores[] = {{1.01, "um real e um centavo"}, {2.00, "dois reais"},
                                                      {0.01, "um centavo"}};
    for (const auto& [v, esperado] : valores) EXPECT_EQ(TExtenso().Valor(v), esperado) << v;
    // The arguments are day, month and year. The "dia(s)" is fixed text, whatever the day.
    EXPECT_EQ(VencimentoPorExtenso(5, 3, 2025),
              QString::fromUtf8("cinco dia(s) do mês de Março do ano de dois mil e vinte e cinco"));
}

TEST(PromissoryNote, TwoLineFillEndsBothLinesWithAsterisks) {
    const QFont arial(QStringLiteral("Arial"), 10);
    // Spaces are dropped before counting, and an empty line does not pass as filled.
    auto soAsteriscos = [](QString t) {
        t.remove(QLatin1Char(' '));
        return !t.isEmpty() && t.count(QLatin1Char('*')) == t.size();
    };
    // A short amount fits on the first line: the second is asterisks only.
    const auto curto = DuasLinhasAsteriscos(QStringLiteral("dois reais"), arial, 135.7);
    EXPECT_TRUE(curto.first.startsWith(QStringLiteral("dois reais *")));
    EXPECT_TRUE(soAsteriscos(curto.second));
    // A long one goes on to the second line, which then fills with asterisks; no word is split.
    const QString longo = QString::fromStdString(TExtenso().Valor(1234567.89));
    const auto dois = DuasLinhasAsteriscos(longo, arial, 135.7);
    EXPECT_FALSE(soAsteriscos(dois.second));
    EXPECT_TRUE(dois.second.endsWith(QStringLiteral(" *")));
    // Cuts the fill off the first line. Without any fill indexOf gives -1, and left(-1) returns
    // the whole line.
    const QString primeira = dois.first.left(dois.first.indexOf(QStringLiteral(" *")));
    const QString juntas = primeira + QLatin1Char(' ') + dois.second;
    // Joined by one space, the two lines must begin with the complete amount. A word split at the
    // break would get a space inside it and fail here.
    EXPECT_TRUE(juntas.startsWith(longo)) << juntas.toStdString();
}
