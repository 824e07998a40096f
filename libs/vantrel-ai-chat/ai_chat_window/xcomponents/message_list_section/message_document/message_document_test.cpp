#include "vantrel-ai-chat/ai_chat_window/xcomponents/message_list_section/message_document/message_document.h"

#include <gtest/gtest.h>

#include "dore/test_support/test_platform.h"
#include "headless/components/rich_text/xmarkdown/markdown.h"

namespace vantrel_ai_chat::ai_chat_window {
namespace {

using xmodels::Message;

class MessageDocumentsTest : public ::testing::Test {
 protected:
  dore::Entity<Message> message(std::int64_t id, std::optional<xdb::Content> content) {
    Message m = xmodels::assistant_message(id, 1);
    m.content = std::move(content);
    return app->new_entity<Message>(std::move(m));
  }
  // A streamed delta: the engine replaces the content and notifies.
  void stream(const dore::Entity<Message>& entity, std::string_view text) {
    app->enter([&](dore::App& a) {
      a.update(entity, [&](Message& m, dore::Context<Message>& cx) {
        m.content = xdb::Content::text(text);
        cx.notify();
      });
    });
  }
  // What one frame of the list asks for.
  MessageDocument frame(MessageDocuments& documents, const dore::Entity<Message>& entity) {
    std::optional<MessageDocument> document;
    app->enter([&](dore::App& a) { document = documents.document(entity, a); });
    return *document;
  }
  std::string renderer_text(const MessageDocument& document) {
    const auto& renderer = document.renderer.read(*app);
    return renderer.has_text() ? std::string(renderer.text().view()) : "<none>";
  }

  // The same with the markup shared by the window's threads.
  MessageDocument frame(MessageDocuments& documents, const dore::Entity<Message>& entity, MarkdownMarkups& shared) {
    std::optional<MessageDocument> document;
    app->enter([&](dore::App& a) { document = documents.document(entity, a, shared); });
    return *document;
  }

  std::shared_ptr<dore::test::TestPlatform> platform = std::make_shared<dore::test::TestPlatform>();
  std::shared_ptr<dore::App> app = dore::App::create(platform);
};

// A Markdown text of at least `bytes` bytes, one paragraph as a pasted text is, ending in `tail`.
std::string long_text(std::size_t bytes, std::string_view tail) {
  std::string text;
  while (text.size() < bytes) text += "Some *pasted* words and `code`\n";
  return text + std::string(tail);
}

TEST_F(MessageDocumentsTest, AFrameWithoutAChangeConvertsNothingAndABurstOfDeltasConvertsOnce) {
  MessageDocuments documents;
  auto reply = message(7, xdb::Content::text("| a |\n|---|\n| 1 |"));
  MessageDocument first = frame(documents, reply);
  ASSERT_TRUE(first.markdown);
  EXPECT_EQ(first.markdown->view(), "| a |\n|---|\n| 1 |");
  EXPECT_EQ(renderer_text(first), "| a |\n|---|\n| 1 |");
  EXPECT_TRUE(first.renderer.read(*app).has_markups());
  frame(documents, reply);
  frame(documents, reply);
  EXPECT_EQ(documents.conversions(), 1u);

  // Three deltas between two frames: one conversion, of the latest text, in the same renderer.
  stream(reply, "Hello");
  stream(reply, "Hello, ");
  stream(reply, "Hello, `code` and $x^2$");
  MessageDocument next = frame(documents, reply);
  EXPECT_EQ(documents.conversions(), 2u);
  EXPECT_EQ(next.markdown->view(), "Hello, `code` and $x^2$");
  EXPECT_EQ(renderer_text(next), "Hello, `code` and $x^2$");
  EXPECT_EQ(next.renderer.entity_id(), first.renderer.entity_id());
}

TEST_F(MessageDocumentsTest, AContentWrittenBackWithTheSameTextKeepsTheMarkupAndAChangedOneIsConverted) {
  MessageDocuments documents;
  auto sent = message(4, xdb::Content::text("a long *pasted* text"));
  MessageDocument first = frame(documents, sent);
  auto markups = first.renderer.read(*app).markups();
  // The send writes the content back, its text unchanged, once its links and files are in.
  stream(sent, "a long *pasted* text");
  MessageDocument again = frame(documents, sent);
  EXPECT_EQ(documents.conversions(), 1u);
  EXPECT_EQ(again.markdown->view(), "a long *pasted* text");
  EXPECT_EQ(again.renderer.read(*app).markups(), markups);
  // An edit that changes the text is converted.
  stream(sent, "a long *edited* text");
  MessageDocument edited = frame(documents, sent);
  EXPECT_EQ(documents.conversions(), 2u);
  EXPECT_EQ(renderer_text(edited), "a long *edited* text");
  EXPECT_NE(edited.renderer.read(*app).markups(), markups);
}

TEST_F(MessageDocumentsTest, AMessageSentToSeveralThreadsIsConvertedOnceForAll) {
  MarkdownMarkups shared(2);
  MessageDocuments first_thread;
  MessageDocuments second_thread;
  auto in_first = message(10, xdb::Content::text("Same *text* in both"));
  auto in_second = message(11, xdb::Content::text("Same *text* in both"));
  std::optional<MessageDocument> a;
  std::optional<MessageDocument> b;
  app->enter([&](dore::App& x) {
    a = first_thread.document(in_first, x, shared);
    b = second_thread.document(in_second, x, shared);
  });
  EXPECT_EQ(shared.conversions(), 1u);
  EXPECT_NE(a->renderer.entity_id(), b->renderer.entity_id());
  EXPECT_EQ(a->renderer.read(*app).markups(), b->renderer.read(*app).markups());
  EXPECT_EQ(renderer_text(*b), "Same *text* in both");

  // Texts not among the last ones converted are converted: here two others pushed it out.
  auto other = message(12, xdb::Content::text("other"));
  auto third = message(13, xdb::Content::text("third"));
  auto again = message(14, xdb::Content::text("Same *text* in both"));
  app->enter([&](dore::App& x) {
    first_thread.document(other, x, shared);
    first_thread.document(third, x, shared);
    a = second_thread.document(again, x, shared);
  });
  EXPECT_EQ(shared.conversions(), 4u);
  EXPECT_EQ(renderer_text(*a), "Same *text* in both");
  EXPECT_TRUE(a->renderer.read(*app).has_markups());
}

TEST_F(MessageDocumentsTest, AMessageWithoutContentHasNoMarkdownAndKeepsItsRendererEmpty) {
  MessageDocuments documents;
  auto reply = message(1, std::nullopt);
  MessageDocument document = frame(documents, reply);
  EXPECT_FALSE(document.markdown);
  EXPECT_EQ(renderer_text(document), "<none>");
  EXPECT_EQ(documents.conversions(), 0u);
  // The first delta arrives.
  stream(reply, "Hi");
  EXPECT_EQ(renderer_text(frame(documents, reply)), "Hi");
}

TEST_F(MessageDocumentsTest, DocumentsOutsideTheRangeAreKeptUpToTheBoundAndFollowChangesMeanwhile) {
  MessageDocuments documents(2);
  auto a = message(1, xdb::Content::text("a"));
  auto b = message(2, xdb::Content::text("b"));
  auto c = message(3, xdb::Content::text("c"));
  frame(documents, a);
  frame(documents, b);
  // `b` leaves the range and changes while away: it is converted again when it comes back.
  stream(b, "b2");
  frame(documents, a);
  EXPECT_EQ(documents.conversions(), 2u);
  EXPECT_EQ(frame(documents, b).markdown->view(), "b2");
  EXPECT_EQ(documents.conversions(), 3u);
  // A third message pushes out the least recently drawn (`a`).
  frame(documents, c);
  EXPECT_EQ(documents.size(), 2u);
  frame(documents, b);
  EXPECT_EQ(documents.conversions(), 4u);
  frame(documents, a);
  EXPECT_EQ(documents.conversions(), 5u);

  // The conversation opened again: a new entity under the same id is converted anew.
  auto reopened = message(1, xdb::Content::text("a again"));
  EXPECT_EQ(frame(documents, reopened).markdown->view(), "a again");
  EXPECT_EQ(documents.conversions(), 6u);
}

TEST_F(MessageDocumentsTest, ALongFirstTextIsConvertedOnThePoolOnceForEveryThreadAndShownWhenItLands) {
  MarkdownMarkups shared;
  MessageDocuments first_thread;
  MessageDocuments second_thread;
  const std::string text = long_text(kPoolConversionBytes, "the end");
  auto in_first = message(20, xdb::Content::text(text));
  auto in_second = message(21, xdb::Content::text(text));
  // Until the markup is there the rows have no text to draw, and their renderers hold none.
  for (int turn = 0; turn < 2; ++turn) {
    MessageDocument a = frame(first_thread, in_first, shared);
    MessageDocument b = frame(second_thread, in_second, shared);
    EXPECT_FALSE(a.markdown);
    EXPECT_FALSE(b.markdown);
    EXPECT_TRUE(a.converting && b.converting);
    EXPECT_EQ(renderer_text(a), "<none>");
    EXPECT_EQ(renderer_text(b), "<none>");
  }
  EXPECT_EQ(shared.conversions(), 1u);
  EXPECT_EQ(first_thread.conversions(), 0u);

  platform->dispatcher().run_until_parked();
  MessageDocument a = frame(first_thread, in_first, shared);
  MessageDocument b = frame(second_thread, in_second, shared);
  ASSERT_TRUE(a.markdown && b.markdown);
  EXPECT_FALSE(a.converting || b.converting);
  EXPECT_EQ(a.markdown->view(), text);
  EXPECT_EQ(renderer_text(a), text);
  EXPECT_EQ(renderer_text(b), text);
  EXPECT_EQ(a.renderer.read(*app).markups(), b.renderer.read(*app).markups());
  EXPECT_EQ(a.renderer.read(*app).markups(), shared.markups(vara::SharedString(text)));
  EXPECT_EQ(shared.conversions(), 1u);
  EXPECT_EQ(first_thread.conversions(), 1u);
  EXPECT_EQ(second_thread.conversions(), 1u);
  // Later frames take nothing anew.
  frame(first_thread, in_first, shared);
  EXPECT_EQ(first_thread.conversions(), 1u);
}

TEST_F(MessageDocumentsTest, AChangeWhileTheMarkupIsOnThePoolDropsTheOldMarkupAndAShownTextIsConvertedInTheFrame) {
  const std::string old_text = long_text(kPoolConversionBytes, "old");
  const std::string new_text = long_text(kPoolConversionBytes, "new");
  struct Case {
    const char* name;
    std::string changed_to;
    bool from_pool;  // the changed text waits for the pool
  };
  const Case cases[] = {
      {"to another long text", new_text, true},
      {"to a short text", "short *text*", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MarkdownMarkups shared;
    MessageDocuments documents;
    auto sent = message(30, xdb::Content::text(old_text));
    EXPECT_FALSE(frame(documents, sent, shared).markdown);
    stream(sent, c.changed_to);
    // The old text's markup lands; it is never shown.
    platform->dispatcher().run_until_parked();
    MessageDocument next = frame(documents, sent, shared);
    if (c.from_pool) {
      EXPECT_FALSE(next.markdown);
      EXPECT_EQ(renderer_text(next), "<none>");
      platform->dispatcher().run_until_parked();
      next = frame(documents, sent, shared);
    }
    ASSERT_TRUE(next.markdown);
    EXPECT_EQ(next.markdown->view(), c.changed_to);
    EXPECT_EQ(renderer_text(next), c.changed_to);
    EXPECT_EQ(documents.conversions(), 1u);
  }

  // A shown reply that streams past the bound keeps its text in the frame of the change, and
  // shows the new one once it lands from the pool.
  MarkdownMarkups shared;
  MessageDocuments documents;
  auto reply = message(31, xdb::Content::text("Hello"));
  EXPECT_EQ(renderer_text(frame(documents, reply, shared)), "Hello");
  stream(reply, new_text);
  EXPECT_EQ(renderer_text(frame(documents, reply, shared)), "Hello");
  platform->dispatcher().run_until_parked();
  MessageDocument grown = frame(documents, reply, shared);
  ASSERT_TRUE(grown.markdown);
  EXPECT_EQ(renderer_text(grown), new_text);
  EXPECT_EQ(documents.conversions(), 2u);
}

TEST_F(MessageDocumentsTest, ALongShownReplyKeepsItsTextWhileEachChangeIsConvertedOnThePoolOneAtATime) {
  MarkdownMarkups shared;
  MessageDocuments documents;
  const std::string first = long_text(kPoolUpdateBytes, "first");
  auto reply = message(40, xdb::Content::text(first));
  ASSERT_TRUE(frame(documents, reply, shared).markdown);

  // Two deltas in two frames: the frames draw the text shown, and only one conversion runs.
  stream(reply, first + " second");
  MessageDocument next = frame(documents, reply, shared);
  EXPECT_TRUE(next.converting);
  EXPECT_EQ(next.markdown->view(), first);
  EXPECT_EQ(renderer_text(next), first);
  stream(reply, first + " second third");
  next = frame(documents, reply, shared);
  EXPECT_EQ(renderer_text(next), first);
  EXPECT_EQ(shared.conversions(), 2u);

  // The first change lands and is shown; the latest goes to the pool and is shown in turn.
  platform->dispatcher().run_until_parked();
  next = frame(documents, reply, shared);
  EXPECT_EQ(renderer_text(next), first + " second");
  EXPECT_TRUE(next.converting);
  platform->dispatcher().run_until_parked();
  next = frame(documents, reply, shared);
  EXPECT_EQ(renderer_text(next), first + " second third");
  EXPECT_FALSE(next.converting);
  EXPECT_EQ(shared.conversions(), 3u);
}

// A reply written block by block, short (converted in the frame) and then long (on the pool):
// every text shows the markup of a whole conversion, and the blocks written before the last one
// are kept from the conversions before, not converted again.
TEST_F(MessageDocumentsTest, AStreamedReplyShowsTheMarkupOfAWholeConversionAndKeepsItsClosedBlocks) {
  MarkdownMarkups shared;
  MessageDocuments documents;
  std::string text = "# Answer\n\n";
  auto reply = message(50, xdb::Content::text(text));
  frame(documents, reply, shared);
  std::size_t kept_before = 0;
  for (int block = 0; text.size() < 2 * kPoolUpdateBytes; ++block) {
    text += "Paragraph " + std::to_string(block) + " with *emphasis* and https://a.example/" +
            std::to_string(block) + "\n\n- item\n- [x] task\n\n";
    stream(reply, text);
    MessageDocument document = frame(documents, reply, shared);
    if (document.converting) {
      platform->dispatcher().run_until_parked();
      document = frame(documents, reply, shared);
    }
    ASSERT_FALSE(document.converting);
    const auto& renderer = document.renderer.read(*app);
    ASSERT_EQ(renderer.text().view(), text);
    ASSERT_EQ(*renderer.markups(), headless::rich_text::markdown_to_rich_text(text)) << "after " << text.size();
    EXPECT_GT(renderer.markups()->kept().size(), kept_before) << "after " << text.size();
    kept_before = renderer.markups()->kept().size();
  }
}

}  // namespace
}  // namespace vantrel_ai_chat::ai_chat_window
